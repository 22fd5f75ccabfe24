# Makes the demo database unless the program folder already has one.
if(NOT EXISTS "${DATEI}")
  execute_process(COMMAND "${WERKZEUG}" neu "${DATEI}" --admin-kennwort "${KENNWORT}" --demo
                  RESULT_VARIABLE ergebnis)
  if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "Demo-Datenbank konnte nicht angelegt werden")
  endif()
endif()
