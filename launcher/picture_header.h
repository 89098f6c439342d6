#pragma once
// Checks of a picture file's header that need no Windows headers.

#include <cstddef>

namespace launcher {

// False for a Windows bitmap ("BM") whose file and information headers, or
// whose pixel data offset, reach past the end of the file: the platform's
// picture loader would read past the data it was given. Other formats are
// left to the loader.
bool BitmapHeadersFit(const unsigned char* bytes, size_t length);

}  // namespace launcher
