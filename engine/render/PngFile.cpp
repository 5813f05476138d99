/*
 * Converts between textures and PNG files, flipping the row order in both directions. Write packs
 * the pixels into a buffer, encodes it with libpng's low-level calls, whose errors jump back to a
 * setjmp point, then closes and renames the file. Read uses libpng's simplified calls, which
 * report errors by return value.
 */
#include "engine/render/PngFile.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace pb {

bool PngFile::Write(const std::string& path, const Texture& image, bool opaque, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // A pixel array longer than width * height * 4 is accepted and its surplus ignored. Both sides
  // are widened to size_t before multiplying, so a large image does not overflow int.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return fail("nothing to write to " + path);
  // Written to a temporary name and renamed, so a failed write never leaves half a file
  // where a good screenshot was expected.
  std::string temporary = path + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return fail("cannot create " + path + ": " + std::strerror(errno));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::remove(temporary.c_str());
    return fail("libpng could not start");
  }
  const int channels = opaque ? 3 : 4;
  std::vector<png_byte> rows(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * static_cast<size_t>(channels));
  for (int y = 0; y < image.height; ++y) {
    // The first file row comes from the last texture row: with height 3, y = 0 reads row 2. Pixels
    // are 4 bytes apart here but `channels` apart in dst, so without alpha pixel 2 moves from byte
    // 8 to byte 6.
    const std::uint8_t* src = &image.pixels[static_cast<size_t>(image.height - 1 - y) * static_cast<size_t>(image.width) * 4];
    png_byte* dst = &rows[static_cast<size_t>(y) * static_cast<size_t>(image.width) * static_cast<size_t>(channels)];
    for (int x = 0; x < image.width; ++x)
      for (int c = 0; c < channels; ++c) dst[x * channels + c] = src[x * 4 + c];
  }
  std::vector<png_bytep> pointers(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    pointers[static_cast<size_t>(y)] = &rows[static_cast<size_t>(y) * static_cast<size_t>(image.width) * static_cast<size_t>(channels)];
  // An error in the libpng calls below jumps back here, so this must come before them. The vectors
  // are built earlier, so the jump skips no destructors and the return frees them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::remove(temporary.c_str());
    return fail("libpng failed writing " + path);
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only at fclose, so its result is checked before the rename
  // replaces the target.
  bool closed = std::fclose(file) == 0;
  if (!closed) {
    std::remove(temporary.c_str());
    return fail("cannot finish " + path + ": " + std::strerror(errno));
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return fail("cannot write " + path + ": " + std::strerror(errno));
  }
  return true;
}

std::shared_ptr<Texture> PngFile::Read(const std::string& path, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    if (error) *error = "cannot read " + path + ": " + image.message;
    return nullptr;
  }
  // Set after the header is read and before the buffer is sized: libpng converts the file's own
  // format to this one, and PNG_IMAGE_SIZE depends on it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    if (error) *error = "cannot decode " + path + ": " + image.message;
    png_image_free(&image);
    return nullptr;
  }
  auto tex = Texture::Make(path, static_cast<int>(image.width), static_cast<int>(image.height));
  const size_t row = static_cast<size_t>(image.width) * 4;
  for (size_t y = 0; y < image.height; ++y)
    std::memcpy(&tex->pixels[(image.height - 1 - y) * row], &buffer[y * row], row);
  return tex;
}

}  // namespace pb
