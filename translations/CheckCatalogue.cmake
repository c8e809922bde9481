# Merges the texts the sources hold now into a copy of the catalogue and
# checks the copy:
#   cmake -DLUPDATE=... -DCHECK=... -DCATALOGUE=velk_en.ts -DSOURCES=src
#         -DWORK=copy.ts -P CheckCatalogue.cmake
file(COPY_FILE ${CATALOGUE} ${WORK})
execute_process(COMMAND ${LUPDATE} -silent -locations none -source-language ja -target-language en
                        ${SOURCES} -ts ${WORK}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed on ${SOURCES}")
endif()
execute_process(COMMAND ${CHECK} ${WORK} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The catalogue ${CATALOGUE} does not translate every text of the sources (see above).")
endif()
