# cmake -DSOURCE=DIR -DUSES=FILE -P cmake/folderuses.cmake
#
# Holds each folder's #include lines against the folders its CMake target
# may use (FILE: one line a folder, "folder|used;used;...", written by the
# top CMakeLists from lb_folder's DEPS). The files looked at are the
# folder's library sources and the folder's own headers they include, one
# after another; tests, benchmarks, fuzz targets and the headers only they
# include may use more (their TESTDEPS). An #include of a folder the target
# may not use is named with its file and line, and the check fails: a new
# use is a decision, written first in the README's table and the folder's
# CMakeLists.
cmake_minimum_required(VERSION 3.22)
file(STRINGS ${USES} lines)
set(found 0)
foreach(line ${lines})
  string(FIND "${line}" "|" bar)
  string(SUBSTRING "${line}" 0 ${bar} folder)
  math(EXPR rest "${bar} + 1")
  string(SUBSTRING "${line}" ${rest} -1 allowed)
  file(GLOB sources RELATIVE ${SOURCE} ${SOURCE}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_(test|bench|fuzz)\\.cpp$")
  set(todo ${sources})
  set(seen ${sources})
  while(todo)
    list(POP_FRONT todo file)
    file(STRINGS ${SOURCE}/${file} includes REGEX "^#include \"[^\"]+\"")
    foreach(inc ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" path "${inc}")
      get_filename_component(dir ${path} DIRECTORY)
      if(dir STREQUAL folder)
        if(NOT path IN_LIST seen AND EXISTS ${SOURCE}/${path})
          list(APPEND seen ${path})
          list(APPEND todo ${path})
        endif()
      elseif(NOT dir IN_LIST allowed)
        message("${file}: includes ${path}, but ${folder} may not use ${dir}")
        set(found 1)
      endif()
    endforeach()
  endwhile()
endforeach()
if(found)
  message(FATAL_ERROR "folderuses: an #include above crosses to a folder its CMake target does not link")
endif()
