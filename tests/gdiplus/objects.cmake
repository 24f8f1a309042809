# Tests of the memory stream, image, font, font family, matrix, path and region wrappers.
