# Compile options shared by every target of the project.
add_library(vx_options INTERFACE)
target_compile_options(vx_options INTERFACE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor)
if(VX_WERROR)
    target_compile_options(vx_options INTERFACE -Werror)
endif()
if(VX_SANITIZE)
    target_compile_options(vx_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(vx_options INTERFACE -fsanitize=address,undefined)
endif()

# vx_library(name SOURCES ... DEPS ...): one library of one folder.
function(vx_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC vx_options ${ARG_DEPS})
endfunction()
