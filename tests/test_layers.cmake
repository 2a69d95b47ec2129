# Keeps the layers as the README draws them: each folder of the program includes headers only
# from itself and from the folders below it. Every #include of one of our headers is looked up
# in the folder that holds the header, and that folder must be one the including folder sees,
# directly or through the folders it sees. The program's main.cpp sits on top of everything and
# is left out.
# Run as: cmake -DSOURCE_DIR=<top of the tree> -P test_layers.cmake
cmake_minimum_required(VERSION 3.16)

# Each folder with the folders it sees directly. A folder of sources that is missing here is
# reported, so a new one has to take its place in the layers.
set(layers
  "vi2cport:"
  "PMBus_packet_lib:vi2cport"
  "resources:"
  "records:"
  "savefile:"
  "statefile:savefile"
  "adapterpass:PMBus_packet_lib"
  "widgets:records"
  "plots:widgets,resources"
  "dialogs:widgets,records,savefile,adapterpass,PMBus_packet_lib,resources"
  "app:plots,records,savefile,adapterpass,PMBus_packet_lib,resources"
  "devices/framework:app,dialogs,plots,widgets,records,savefile,statefile,adapterpass,PMBus_packet_lib,resources"
  "devices/firstgen:devices/framework"
  "devices/firstgen/hotswap:devices/firstgen"
  "devices/firstgen/monitor:devices/firstgen"
  "devices/secondgen:devices/framework"
  "devices/secondgen/qp74xx:devices/secondgen"
  "devices:devices/firstgen/hotswap,devices/firstgen/monitor,devices/secondgen/qp74xx"
  "sim/models:"
  "sim/server:sim/models,vi2cport"
  "sim/aardvark:sim/models")
# Subfolders that belong to their parent's library.
set(PMBus_packet_lib/platform_is PMBus_packet_lib)
# Programs, which may include anything.
set(programs app/main.cpp)

set(folders "")
foreach(entry ${layers})
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 folder)
  list(LENGTH parts n)
  set(sees "")
  if(n GREATER 1)
    list(GET parts 1 sees)
    string(REPLACE "," ";" sees "${sees}")
  endif()
  list(APPEND folders ${folder})
  set(sees_${folder} ${sees})
endforeach()

# What each folder may see: itself and everything below it.
foreach(folder ${folders})
  set(todo ${folder})
  set(seen "")
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST seen)
      list(APPEND seen ${next})
      list(APPEND todo ${sees_${next}})
    endif()
  endwhile()
  set(allowed_${folder} ${seen})
endforeach()

# The folder a source or header of ours belongs to, or "" when none does.
function(folder_of relative out)
  get_filename_component(dir "${relative}" DIRECTORY)
  if(DEFINED ${dir}_is)
    set(dir ${${dir}_is})
  endif()
  if(dir IN_LIST folders)
    set(${out} ${dir} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Every source and header under the top folders the table names.
set(tops "")
foreach(folder ${folders})
  string(REGEX REPLACE "/.*" "" top "${folder}")
  list(APPEND tops ${top})
endforeach()
list(REMOVE_DUPLICATES tops)
set(files "")
foreach(top ${tops})
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.cpp"
       "${SOURCE_DIR}/${top}/*.c" "${SOURCE_DIR}/${top}/*.ui")
  list(APPEND files ${found})
endforeach()
list(SORT files)

# Our headers by name (the code includes them by name alone), the forms' generated headers too.
set(problems "")
foreach(file ${files})
  folder_of("${file}" folder)
  if(NOT folder)
    get_filename_component(dir "${file}" DIRECTORY)
    string(APPEND problems "  ${dir}/ is not in the layer table of tests/test_layers.cmake\n")
    continue()
  endif()
  get_filename_component(name "${file}" NAME)
  if(name MATCHES "\\.ui$")
    string(REGEX REPLACE "\\.ui$" ".h" name "ui_${name}")
  elseif(NOT name MATCHES "\\.h$")
    continue()
  endif()
  if(DEFINED home_${name} AND NOT home_${name} STREQUAL folder)
    string(APPEND problems "  ${name} is in both ${home_${name}}/ and ${folder}/\n")
  endif()
  set(home_${name} ${folder})
endforeach()

foreach(file ${files})
  if(file IN_LIST programs OR file MATCHES "\\.ui$")
    continue()
  endif()
  folder_of("${file}" folder)
  if(NOT folder)
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" included "${line}")
    get_filename_component(name "${included}" NAME)
    if(DEFINED home_${name} AND NOT home_${name} IN_LIST allowed_${folder})
      string(APPEND problems "  ${file}: ${included} (${home_${name}}/), which ${folder}/ does not see\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the layers (README.md, Layout):\n${problems}")
endif()
