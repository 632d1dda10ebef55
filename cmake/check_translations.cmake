# Runs lupdate over the sources into copies of the translation files: each must come out as it
# is committed, with every text translated. Otherwise a text was added, changed or removed in
# the code without its translations: build the orvane_lupdate target and translate.
#   cmake -DLUPDATE=<lupdate> -DSOURCES=<src folder> -DWORK=<scratch folder> -DTS_FILES=<a;b> -P
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(copies)
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  file(COPY_FILE ${ts} ${WORK}/${name})
  list(APPEND copies ${WORK}/${name})
endforeach()
execute_process(COMMAND ${LUPDATE} -silent -locations none -no-obsolete ${SOURCES} -ts ${copies}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${status}")
endif()
set(faults 0)
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  file(READ ${ts} committed)
  file(READ ${WORK}/${name} updated)
  if(NOT committed STREQUAL updated)
    message(SEND_ERROR "${name} is not in step with the sources")
    math(EXPR faults "${faults} + 1")
  endif()
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" open
    "${updated}")
  foreach(text IN LISTS open)
    string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" text "${text}")
    message(SEND_ERROR "${name}: not translated: ${text}")
  endforeach()
endforeach()
