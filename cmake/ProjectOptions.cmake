# One interface target carries the language standard, the warnings and the strict
# Qt defines; every target of the project links it.
add_library(vantora_options INTERFACE)
target_compile_features(vantora_options INTERFACE cxx_std_20)
set_target_properties(vantora_options PROPERTIES INTERFACE_CXX_EXTENSIONS OFF)
target_compile_options(vantora_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align)
if(VANTORA_WARNINGS_AS_ERRORS)
    target_compile_options(vantora_options INTERFACE -Werror)
endif()
target_compile_definitions(vantora_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_FOREACH
    QT_NO_KEYWORDS
    QT_NO_CONTEXTLESS_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_STRICT_ITERATORS)

# Sources are gathered per folder so that a new file needs no edit here.
function(vantora_glob_sources out)
    set(result)
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
        list(APPEND result ${found})
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()
