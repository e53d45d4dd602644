// Internal to the layer: the run-length compressed pixel data of 8- and 4-bit Windows bitmaps.
#pragma once

#include <cstdint>
#include <functional>

namespace bmpx {

// The run-length data, read as the decoder asks for it.
class RleSource {
  public:
    virtual ~RleSource() = default;
    // Exactly Count bytes into Dest; false when the data end first.
    virtual bool Read(uint8_t* Dest, size_t Count) = 0;
};

// Decodes the rows of a Width x Height run-length picture of Bits (8 or 4) per pixel from Data.
// Rows are stored bottom-up; each finished row is handed to Emit with its line (0 the bottom
// row) in the bitmap row layout, Stride bytes. Pixels the data skips (by a jump or an early end
// of the picture) are index 0; runs past the right edge are cut there. Returns false when the
// data end before the picture does.
bool DecodeRle(RleSource& Data, int Bits, int64_t Width, int64_t Height, int64_t Stride,
               const std::function<void(int64_t Line, const uint8_t* Row)>& Emit);

} // namespace bmpx
