// A picture file, delivered again and again as a camera would deliver a still scene.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "image_file.h"
#include "sources/frame_source.h"

namespace host {
namespace {

// Enlarges a picture that is too small for the library to show, and makes its width even.
Size FrameSizeFor(Size own) {
    const double scale = std::max({1.0, static_cast<double>(kMinFrameWidth) / own.width,
                                   static_cast<double>(kMinFrameHeight) / own.height});
    if (std::max(own.width, own.height) * scale > kMaxFrameSide) {
        throw std::runtime_error("the picture is too large or too narrow to be a camera's frame");
    }
    return {static_cast<int>(std::lround(own.width * scale)) & ~1,
            static_cast<int>(std::lround(own.height * scale))};
}

class PictureSource : public FrameSource {
public:
    explicit PictureSource(const std::string& path)
        : m_name("Picture" + std::to_string(static_cast<uint32_t>(std::hash<std::string>()(path)))),
          m_picture(LoadPicture(path, FrameSizeFor)) {}

    std::string Name() const override { return m_name; }
    Size FrameSize() const override { return m_picture.size; }
    Frame FrameAt(int64_t, int) override { return {m_picture.bytes.data(), m_picture.size, FE_FMT_RGB24}; }

private:
    const std::string m_name;
    Picture m_picture;
};

}  // namespace

std::unique_ptr<FrameSource> MakePictureSource(const std::string& path) {
    return std::make_unique<PictureSource>(path);
}

}  // namespace host
