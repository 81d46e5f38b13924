#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace engine {

enum class RenderTextureFormat : std::uint8_t {
    ARGB32,      // 8 bits per channel
    Depth,       // a depth buffer only
    ARGBHalf,    // 16-bit floats per channel
    DefaultHDR,  // the device's high-dynamic-range format (16-bit floats here)
    RGB565,
    R8,
};
const char* renderTextureFormatName(RenderTextureFormat format);

enum class FilterMode : std::uint8_t { Point, Bilinear, Trilinear };
const char* filterModeName(FilterMode mode);

// A texture that cameras and blits render into. Headless it is a record: its size, depth
// bits, format, filter and name, and whether it is created. A texture counts as live from a
// successful create() until release() (or its destruction), and the run keeps the list of
// live ones, so tests can see what is held and catch textures that are never given back.
//
// Temporary textures come from the run's pool: getTemporary hands out a created texture of
// the asked size and format (reusing one given back earlier when one matches) and counts it
// as handed out until releaseTemporary gives it back. Given-back textures stay created in
// the pool for reuse.
class RenderTexture : public Texture {
public:
    // width and height in pixels (a negative one counts as 0); depth 0, 16 or 24 bits.
    RenderTexture(int width, int height, int depth = 0,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    static std::shared_ptr<RenderTexture> make(
        int width, int height, int depth = 0,
        RenderTextureFormat format = RenderTextureFormat::ARGB32);

    void setName(std::string name) { rename(std::move(name)); }
    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    FilterMode filterMode() const { return filterMode_; }
    void setFilterMode(FilterMode mode) { filterMode_ = mode; }
    int anisoLevel() const { return anisoLevel_; }
    void setAnisoLevel(int level) { anisoLevel_ = level; }
    int antiAliasing() const { return antiAliasing_; }
    void setAntiAliasing(int samples) { antiAliasing_ = samples < 1 ? 1 : samples; }
    // Size, depth and format can change only while the texture is not created; a change of
    // a created texture is refused with an error on the engine log.
    bool setSize(int width, int height);
    bool setDepth(int depth);
    bool setFormat(RenderTextureFormat format);

    // Creates it (true when it is, also when it was already). A size that is not positive,
    // a depth other than 0, 16 or 24, or a format the device lacks fails with an error on
    // the engine log.
    bool create();
    bool isCreated() const { return created_; }
    // Gives the texture up; it can be created again. Releasing a texture that is not
    // created does nothing.
    void release();
    bool isTemporary() const { return temporary_; }

    // The target that blits, clears and quads without a target of their own go to; none
    // is the screen.
    static std::shared_ptr<RenderTexture> active();
    static void setActive(std::shared_ptr<RenderTexture> target);

    static std::shared_ptr<RenderTexture> getTemporary(
        int width, int height, int depth = 0,
        RenderTextureFormat format = RenderTextureFormat::ARGB32);
    // Gives a temporary texture back to the pool; a texture that is not a handed-out
    // temporary is ignored (with a warning).
    static void releaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Temporaries handed out and not given back.
    static int temporaryCount();

    // Textures created and not released in this run, in the order they were created.
    static int liveCount();
    static std::vector<const RenderTexture*> live();

    // Whether the device can render into the format; every format can until a test says
    // otherwise (the half-float format decides GPU skinning).
    static bool supportsFormat(RenderTextureFormat format);
    static void setFormatSupported(RenderTextureFormat format, bool supported);

    // The run's render targets, shared with Graphics and GL.
    struct Pool;
    static Pool& pool();

private:
    // False, with an error on the engine log, once the texture is created.
    bool changeable(const char* what) const;

    int depth_;
    RenderTextureFormat format_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    int anisoLevel_ = 1;
    int antiAliasing_ = 1;
    bool created_ = false;
    bool temporary_ = false;
    bool handedOut_ = false;
    std::weak_ptr<Pool> owner_;  // the pool of the run it was created in
};

}  // namespace engine
