# Client code for the Wayland protocols that the system does not ship, generated at build time
# from the protocol definitions kept in the project.

find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
# The generated code is C: its interface tables are constant objects whose names the headers
# declare extern, which C++ would give internal linkage.
enable_language(C)

# sorrelwick_wayland_protocols(<library> <xml>...)
# Makes library, a static library of the protocols' client code whose users include their
# headers as "<name>-client-protocol.h".
function(sorrelwick_wayland_protocols library)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${library})
    file(MAKE_DIRECTORY ${folder})
    set(sources)
    foreach(xml IN LISTS ARGN)
        get_filename_component(name ${xml} NAME_WE)
        set(header ${folder}/${name}-client-protocol.h)
        set(code ${folder}/${name}-protocol.c)
        add_custom_command(OUTPUT ${header}
            COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
            DEPENDS ${xml} VERBATIM)
        add_custom_command(OUTPUT ${code}
            COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
            DEPENDS ${xml} VERBATIM)
        list(APPEND sources ${header} ${code})
    endforeach()
    add_library(${library} STATIC ${sources})
    # Plain C: nothing for Qt's code generators.
    set_target_properties(${library} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_include_directories(${library} PUBLIC ${folder})
    target_link_libraries(${library} PUBLIC PkgConfig::WAYLAND_CLIENT)
endfunction()
