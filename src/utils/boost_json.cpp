// Boost.JSON's compiled part, built here so that no platform needs its library.
#include <boost/json/src.hpp>
