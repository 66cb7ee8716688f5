# cmake -DNINJA=PROGRAM -DBUILD=DIR -DTARGET=NAME -DLIBRARIES=FILE;FILE... -P cmake/programlibraries.cmake
#
# The program loads its drivers by name at run time (the rasteriser driver,
# the card library it loads in turn, the sound driver), so the linker never
# asks for them: building the program alone (the README's main command
# builds lb99_w and the data kit) must still build each of them, or the
# player's 3D card stays unused without a word. Asks the build for
# everything TARGET needs (ninja -t inputs) and names each library missing
# from that list.
cmake_minimum_required(VERSION 3.22)
execute_process(COMMAND ${NINJA} -C ${BUILD} -t inputs ${TARGET} OUTPUT_VARIABLE inputs RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NINJA} -t inputs ${TARGET} failed (${status})")
endif()
string(REPLACE "\n" ";" inputs "${inputs}")
set(missing "")
foreach(library ${LIBRARIES})
  file(RELATIVE_PATH relative ${BUILD} ${library})
  if(NOT relative IN_LIST inputs AND NOT library IN_LIST inputs)
    list(APPEND missing ${relative})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "building ${TARGET} does not build what it loads: ${missing}")
endif()
message(STATUS "building ${TARGET} builds ${LIBRARIES}")
