# Compile options shared by every target of the project.
add_library(vx_options INTERFACE)
target_compile_options(vx_options INTERFACE -Wall -Wextra -Wnon-virtual-dtor)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(vx_options INTERFACE -Wshadow=local)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(vx_options INTERFACE -Wshadow)
endif()
if(VX_WERROR)
    target_compile_options(vx_options INTERFACE -Werror)
endif()
if(VX_SANITIZE)
    target_compile_options(vx_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(vx_options INTERFACE -fsanitize=address,undefined)
    # Every program (not library) of the build gets the sanitizers' run-time options.
    target_sources(vx_options INTERFACE
        $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_CURRENT_LIST_DIR}/sanitizer_options.cpp>)
    include(CheckLinkerFlag)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # lld links a test program with the sanitizers' data (up to 70 MB) in a third of GNU
        # ld's time. lld 14 cannot pack the relative relocations for glibc (its DT_RELR lacks
        # the GLIBC_ABI_DT_RELR version that ld.so demands), but with clang's static runtime the
        # loader spends about 10 ms on them per start either way.
        check_linker_flag(CXX "-fuse-ld=lld" VX_LINKER_LLD)
        if(VX_LINKER_LLD)
            target_link_options(vx_options INTERFACE -fuse-ld=lld)
        endif()
    else()
        # gcc's sanitizers' data (a source location per check, a descriptor per global) hold
        # pointers: a test program linking the map program's libraries has 1.7 million relative
        # relocations in 46 MB of .data, and the dynamic loader applied them from a 41 MB table
        # at every start of every test case. Packed as DT_RELR (glibc 2.36, binutils 2.38) the
        # table is a few hundred kB and a start takes a fifth less time.
        check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" VX_LINKER_PACKS_RELOCS)
        if(VX_LINKER_PACKS_RELOCS)
            target_link_options(vx_options INTERFACE -Wl,-z,pack-relative-relocs)
        endif()
    endif()
endif()

# vx_library(name SOURCES ... DEPS ...): one library of one folder.
function(vx_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC vx_options ${ARG_DEPS})
endfunction()
