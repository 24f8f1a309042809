# Tests of the brush, pen and graphics wrappers.
add_wine_test(gdiplus_drawing_brush
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_brush_test.cpp
    LIBS gdiplus_wrappers)
add_wine_test(gdiplus_drawing_pen
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_pen_test.cpp
    LIBS gdiplus_wrappers)
add_wine_test(gdiplus_drawing_graphics
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_graphics_test.cpp
    LIBS gdiplus_wrappers
    PROPERTIES RESOURCE_LOCK display)
add_wine_test(gdiplus_drawing_seam
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_seam_test.cpp
    LIBS gdiplus_wrappers)
