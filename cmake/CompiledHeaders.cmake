# Parsing Qt's and GoogleTest's headers takes most of the time of compiling a file that uses them.
# They are compiled once per set of compiler flags (a compiled header serves only files compiled as
# it was: the windows' optimised, their tests without optimisation) and every file of the targets
# that use them starts from them.

# kestrel_compiled_headers(NAME header... LINK target...)
#
# Compiles the given headers once, with the usage requirements of the given targets.
function(kestrel_compiled_headers name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK")
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/compiled_headers.cpp)
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    target_precompile_headers(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# Every file of the target starts from the headers compiled as NAME.
function(kestrel_use_compiled_headers target name)
    target_precompile_headers(${target} REUSE_FROM ${name})
endfunction()
