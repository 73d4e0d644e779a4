# The page's form header is generated beside the target from the page's own form.
set_property(TARGET ${fuzz_target} APPEND PROPERTY AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/korvane/QLogSearchCtrl)
