# Makes the demo database unless the program folder already has one made from
# the same schema. After a schema change the old file is kept as *.alt and a
# new one is made, so the demo never runs on tables the program no longer expects.
set(fingerabdruck "")
file(GLOB schemadateien "${SCHEMA}/*.sql" "${SCHEMA}/../stammlisten/*.tsv")
list(SORT schemadateien)
foreach(datei IN LISTS schemadateien)
  file(SHA256 "${datei}" pruefsumme)
  string(APPEND fingerabdruck "${pruefsumme}")
endforeach()
string(SHA256 fingerabdruck "${fingerabdruck}")

set(stempel "${DATEI}.schema")
if(EXISTS "${DATEI}")
  set(alt "")
  if(EXISTS "${stempel}")
    file(READ "${stempel}" alt)
  endif()
  if(alt STREQUAL fingerabdruck)
    return()
  endif()
  file(RENAME "${DATEI}" "${DATEI}.alt")
  message(STATUS "Schema geändert: alte Demo-Datenbank als ${DATEI}.alt aufbewahrt")
endif()

execute_process(COMMAND "${WERKZEUG}" neu "${DATEI}" --admin-kennwort "${KENNWORT}" --demo
                RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "Demo-Datenbank konnte nicht angelegt werden")
endif()
file(WRITE "${stempel}" "${fingerabdruck}")
