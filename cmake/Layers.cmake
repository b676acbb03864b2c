# How the libraries of the layers see each other's headers.

# sorrelwick_expose_folders(<target> <folder>...)
# Every file includes the project's headers by their path under src/ ("Platform/Support/Logging.h"), and
# each library offers only its own folders: its include root in the build tree holds links to
# those folders alone, so a file that includes from a library its own does not link fails to
# build.
function(sorrelwick_expose_folders target)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    foreach(folder IN LISTS ARGN)
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
