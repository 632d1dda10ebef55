#include "orvane_app.h"

namespace orvane {

OrvaneApp::OrvaneApp() : window_(std::make_unique<QMainWindow>())
{
    window_->setWindowTitle(QStringLiteral("Orvane"));
    window_->resize(1100, 760);
}

OrvaneApp::~OrvaneApp() = default;

void OrvaneApp::show()
{
    window_->show();
}

}  // namespace orvane
