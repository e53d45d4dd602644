// The background tab's test fixture: pictures written in every format, the dialog answered, the
// background bitmap's pixels.
#pragma once

#include "EditorFixture.h"

#include "image/Pixpng.h"
#include "render/RenderConventions.h"
#include "shell/BackgroundPicture.h"

#include <jpeglib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline DialogAnswer PictureAnswer(bool ok, const std::string& name = "") {
    DialogAnswer a;
    a.Kind = DialogKind::OpenPicture;
    a.Ok = ok;
    a.Text = name;
    return a;
}

class BackgroundControlsTest : public EditorTest {
  protected:
    // The picture's size and offset edits, the field each fills, and its value for a bad text.
    struct SizeEdit {
        TEdit* edit;
        double* field;
        double fallback;
    };
    std::vector<SizeEdit> SizeEdits() const {
        return {{f->Edit21, &f->BGWidth, 100.0},
                {f->Edit22, &f->BGHeight, 100.0},
                {f->Edit39, &f->BGLeft, 0.0},
                {f->Edit40, &f->BGTop, 0.0}};
    }
    // A w x h picture whose pixels are all different: RGB(x * 40, y * 40, 7).
    static void Paint(TBitmap& b, int w, int h) {
        b.SetPixelFormat(pf24bit);
        b.SetSize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = b.ScanLine(y) + x * 3;
                p[0] = 7, p[1] = uint8_t(y * 40), p[2] = uint8_t(x * 40);
            }
    }
    std::string WriteBmp(const std::string& name, int w, int h) {
        TBitmap b;
        Paint(b, w, h);
        b.SaveToFile(Path(name).string());
        return Path(name).string();
    }
    std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return Path(name).string();
    }
    // A JPEG of w x h pixels, the left half red and the right half blue.
    std::string WriteJpeg(const std::string& name, int w, int h) {
        jpeg_compress_struct c{};
        jpeg_error_mgr err{};
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        unsigned char* out = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&c, &out, &size);
        c.image_width = JDIMENSION(w), c.image_height = JDIMENSION(h);
        c.input_components = 3;
        c.in_color_space = JCS_RGB;
        jpeg_set_defaults(&c);
        jpeg_start_compress(&c, TRUE);
        std::vector<uint8_t> row(size_t(w) * 3);
        for (int x = 0; x < w; ++x)
            row[size_t(3 * x)] = x < w / 2 ? 255 : 0, row[size_t(3 * x + 2)] = x < w / 2 ? 0 : 255;
        while (c.next_scanline < c.image_height) {
            JSAMPROW r = row.data();
            jpeg_write_scanlines(&c, &r, 1);
        }
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        const std::vector<uint8_t> bytes(out, out + size);
        std::free(out);
        return WriteBytes(name, bytes);
    }
    // The file without its last Bytes bytes.
    static std::string Cut(const std::string& file, uintmax_t Bytes) {
        std::filesystem::resize_file(file, std::filesystem::file_size(file) - Bytes);
        return file;
    }
    std::string WritePng(const std::string& name, int w, int h) {
        TBitmap b;
        Paint(b, w, h);
        TPixPNG png;
        png.Assign(&b);
        png.SaveToFile(Path(name).string());
        return Path(name).string();
    }
    void Choose(const std::string& file) {
        ScriptDialogAnswer(PictureAnswer(true, file));
        f->Button6->Click();
    }
    TColor BG(int x, int y) {
        TColor c;
        f->BGBitmap->GetColor(x, y, c);
        return c & 0xFFFFFF;
    }
    static TColor Expected(int x, int y) { return RGB(x * 40, y * 40, 7); }
};
