# Run at build time (cmake -P) over the window code: screens, views, components, shared
# widgets and the toolkit reach the data through core/services only. The start-up code
# (my_app), which opens the backend from the deployment settings, is the one exception.
# Fails the build, naming each file and line, when another file includes core/backend.
file(GLOB_RECURSE sources "${GUI_DIR}/*.h" "${GUI_DIR}/*.cpp")
set(offences "")
foreach(source IN LISTS sources)
    get_filename_component(name "${source}" NAME_WE)
    if(name STREQUAL "my_app")
        continue()
    endif()
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]core/backend/")
    foreach(line IN LISTS lines)
        file(RELATIVE_PATH shown "${GUI_DIR}" "${source}")
        string(APPEND offences "\n  src/gui/${shown}: ${line}")
    endforeach()
endforeach()
if(offences)
    message(FATAL_ERROR "The window code includes backend headers; use core/services instead:${offences}")
endif()
file(TOUCH "${STAMP}")
