# Tests of the memory stream, image, font, font family, matrix, path and region wrappers.
add_wine_test(gdiplus_objects_text_conversion
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/objects_text_conversion_test.cpp
    LIBS gdiplus_wrappers)
add_wine_test(gdiplus_objects_image
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/objects_image_test.cpp
    LIBS gdiplus_wrappers)
add_wine_test(gdiplus_objects_seam
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/objects_seam_test.cpp
    LIBS gdiplus_wrappers)
add_wine_test(gdiplus_objects_font
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/objects_font_test.cpp
    LIBS gdiplus_wrappers)
add_wine_test(gdiplus_objects_geometry
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/objects_geometry_test.cpp
    LIBS gdiplus_wrappers)
