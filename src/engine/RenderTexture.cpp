/*
 * Tracks render targets and logs draw requests as data; no device call is made here. State shared
 * by RenderTexture, Graphics and GL sits in one Pool per run. A texture joins the live list in
 * create() and leaves it in release(), which the destructor also calls. Temporaries cycle between
 * callers and the free list, while blits, quads and clears each become a RenderRecord appended
 * through Graphics::record.
 */
#include "engine/RenderTexture.h"

#include <algorithm>
#include <set>

#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/PerRun.h"

namespace engine {

const char* renderTextureFormatName(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::ARGB32:
            return "ARGB32";
        case RenderTextureFormat::Depth:
            return "Depth";
        case RenderTextureFormat::ARGBHalf:
            return "ARGBHalf";
        case RenderTextureFormat::DefaultHDR:
            return "DefaultHDR";
        case RenderTextureFormat::RGB565:
            return "RGB565";
        case RenderTextureFormat::R8:
            return "R8";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // case, compilers can warn when a new format is not handled above.
    return "?";
}

const char* filterModeName(FilterMode mode) {
    switch (mode) {
        case FilterMode::Point:
            return "Point";
        case FilterMode::Bilinear:
            return "Bilinear";
        case FilterMode::Trilinear:
            return "Trilinear";
    }
    return "?";
}

// The run's render targets: the live list, the temporary pool, the active target, the
// device's formats and the render log.
struct RenderTexture::Pool {
    // Non-owning pointers; they stay valid because the destructor of a created texture takes it
    // off the list.
    std::vector<RenderTexture*> live;
    std::vector<std::shared_ptr<RenderTexture>> free;  // temporaries given back
    int handedOut = 0;
    std::shared_ptr<RenderTexture> active;
    // Holds the exceptions, so an empty set means that every format is supported.
    std::set<RenderTextureFormat> unsupported;
    std::vector<RenderRecord> log;
    bool invertCulling = false;
};

namespace {
// Holds the pool by shared_ptr so that textures can keep a weak_ptr to it and notice when it is
// gone.
struct RenderTargets {
    std::shared_ptr<RenderTexture::Pool> pool;
};
}  // namespace

RenderTexture::Pool& RenderTexture::pool() {
    auto& targets = perRun<RenderTargets>();
    if (!targets.pool) targets.pool = std::make_shared<Pool>();
    return *targets.pool;
}

// Negative sizes are clamped before the unsigned cast: -5 becomes 0, which create() refuses,
// instead of wrapping to 4294967291.
RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture("", static_cast<std::uint32_t>(std::max(width, 0)),
              static_cast<std::uint32_t>(std::max(height, 0))),
      depth_(depth),
      format_(format) {}

RenderTexture::~RenderTexture() {
    release();
}

std::shared_ptr<RenderTexture> RenderTexture::make(int width, int height, int depth,
                                                   RenderTextureFormat format) {
    return std::make_shared<RenderTexture>(width, height, depth, format);
}

bool RenderTexture::changeable(const char* what) const {
    if (!created_) return true;
    Log::error("RenderTexture \"{}\": the {} of a created texture cannot change", name(), what);
    return false;
}

bool RenderTexture::setSize(int width, int height) {
    if (!changeable("size")) return false;
    resize(static_cast<std::uint32_t>(std::max(width, 0)),
           static_cast<std::uint32_t>(std::max(height, 0)));
    return true;
}

// Any number is accepted here; the check waits for create(). setDepth(32) returns true on an
// uncreated texture, and the create() that follows fails.
bool RenderTexture::setDepth(int depth) {
    if (!changeable("depth")) return false;
    depth_ = depth;
    return true;
}

bool RenderTexture::setFormat(RenderTextureFormat format) {
    if (!changeable("format")) return false;
    format_ = format;
    return true;
}

// All checks come before the first change of state, so a failed create() leaves the texture
// uncreated and still changeable, and it can be tried again after a correction.
bool RenderTexture::create() {
    if (created_) return true;
    if (width() == 0 || height() == 0) {
        Log::error("RenderTexture \"{}\": cannot create a texture of {} x {}", name(), width(),
                   height());
        return false;
    }
    if (depth_ != 0 && depth_ != 16 && depth_ != 24) {
        Log::error("RenderTexture \"{}\": depth {} is not 0, 16 or 24 bits", name(), depth_);
        return false;
    }
    if (!supportsFormat(format_)) {
        Log::error("RenderTexture \"{}\": the device cannot render into {}", name(),
                   renderTextureFormatName(format_));
        return false;
    }
    // The call to pool() also makes sure the run's pool exists before owner_ is taken from it
    // below.
    pool().live.push_back(this);
    created_ = true;
    // Released later through this, so that a texture outliving its run touches no other.
    owner_ = perRun<RenderTargets>().pool;
    return true;
}

void RenderTexture::release() {
    if (!created_) return;
    created_ = false;
    // The lock fails once the pool's last owner is gone, including while the pool is destroying
    // its own free textures, so the list is not touched then.
    if (auto p = owner_.lock()) std::erase(p->live, this);
    owner_.reset();
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return pool().active;
}

void RenderTexture::setActive(std::shared_ptr<RenderTexture> target) {
    pool().active = std::move(target);
}

// Takes the first free texture whose size, depth and format all match exactly: a request for depth
// 24 passes over one with depth 16. A reused texture keeps the name, filter and other settings of
// its last use. Returns null when a new one cannot be created.
std::shared_ptr<RenderTexture> RenderTexture::getTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
    Pool& p = pool();
    for (auto it = p.free.begin(); it != p.free.end(); ++it) {
        RenderTexture& t = **it;
        // created_ is tested too, because a holder may have called release() on a texture after
        // giving it back.
        if (static_cast<int>(t.width()) == width && static_cast<int>(t.height()) == height &&
            t.depth_ == depth && t.format_ == format && t.created_) {
            // The pointer is moved out before the erase, which would otherwise destroy the list's
            // reference along with the element.
            auto out = std::move(*it);
            p.free.erase(it);
            out->handedOut_ = true;
            ++p.handedOut;
            return out;
        }
    }
    auto t = make(width, height, depth, format);
    t->temporary_ = true;
    // A failure returns before the count goes up, so temporaryCount() covers only textures that
    // callers really received; create() has already logged the reason.
    if (!t->create()) return nullptr;
    t->handedOut_ = true;
    ++p.handedOut;
    return t;
}

void RenderTexture::releaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    if (!texture->temporary_ || !texture->handedOut_) {
        Log::warn("RenderTexture \"{}\" is not a temporary texture in use", texture->name());
        return;
    }
    Pool& p = pool();
    // Clearing the flag makes a second release of the same texture end in the warning above, so
    // the count drops once and the free list gets no duplicate.
    texture->handedOut_ = false;
    --p.handedOut;
    // A texture waiting for reuse must not stay the active target, or later quads and clears would
    // be recorded against it.
    if (p.active == texture) p.active.reset();
    // One that its user already released is not pooled, since getTemporary hands out created
    // textures only.
    if (texture->created_) p.free.push_back(texture);
}

int RenderTexture::temporaryCount() {
    return pool().handedOut;
}

int RenderTexture::liveCount() {
    return static_cast<int>(pool().live.size());
}

// Returns a copy of the list, so creating or releasing textures while walking it does not disturb
// the loop. The pointers do not keep the textures alive.
std::vector<const RenderTexture*> RenderTexture::live() {
    const auto& l = pool().live;
    return {l.begin(), l.end()};
}

bool RenderTexture::supportsFormat(RenderTextureFormat format) {
    return pool().unsupported.count(format) == 0;
}

void RenderTexture::setFormatSupported(RenderTextureFormat format, bool supported) {
    if (supported) {
        pool().unsupported.erase(format);
    } else {
        pool().unsupported.insert(format);
    }
}

// ---------------------------------------------------------------- Graphics and GL

namespace {
// Starts a record with its kind and target; a null target gives an empty name. The name is read
// before the move, which leaves the pointer null.
RenderRecord aimed(RenderRecord::Kind kind, std::shared_ptr<RenderTexture> target) {
    RenderRecord r;
    r.kind = kind;
    r.target = target ? target->name() : std::string();
    r.targetTexture = std::move(target);
    return r;
}
}  // namespace

// Records dest as passed, without consulting the active target. A null material leaves the who
// field empty.
void Graphics::blit(std::shared_ptr<const Texture> source, std::shared_ptr<RenderTexture> dest,
                    std::shared_ptr<const Material> material, int pass) {
    RenderRecord r = aimed(RenderRecord::Kind::Blit, std::move(dest));
    r.who = material ? material->name() : std::string();
    r.source = std::move(source);
    r.material = std::move(material);
    r.pass = pass;
    record(std::move(r));
}

void Graphics::drawQuad(std::shared_ptr<const Material> material, int pass) {
    RenderRecord r = aimed(RenderRecord::Kind::Quad, RenderTexture::active());
    r.who = material ? material->name() : std::string();
    r.material = std::move(material);
    r.pass = pass;
    record(std::move(r));
}

// The reference follows the run's live log: a later record() can invalidate iterators and
// references to its elements.
const std::vector<RenderRecord>& Graphics::log() {
    return RenderTexture::pool().log;
}

void Graphics::clearLog() {
    RenderTexture::pool().log.clear();
}

void Graphics::record(RenderRecord record) {
    // A long run renders every frame: the log keeps the newest records only, so it cannot
    // grow without end; a test reads a few frames' worth, far below the bound.
    constexpr std::size_t kMaxRecords = 4096;
    auto& log = RenderTexture::pool().log;
    // Drops the oldest half at once, so the shifting cost comes once per 2048 records rather than
    // on each call. At 4096 entries, 2048 go and the new one makes 2049.
    if (log.size() >= kMaxRecords) {
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    }
    log.push_back(std::move(record));
}

// Both flags are stored as given, so a clear with neither set is still logged.
void GL::clear(bool clearDepth, bool clearColor, const glm::vec4& color) {
    RenderRecord r = aimed(RenderRecord::Kind::Clear, RenderTexture::active());
    r.clearDepth = clearDepth;
    r.clearColor = clearColor;
    r.color = color;
    Graphics::record(std::move(r));
}

bool GL::invertCulling() {
    return RenderTexture::pool().invertCulling;
}

// The flag lives in the run's pool and stays until set again; changing it adds no record to the
// log.
void GL::setInvertCulling(bool invert) {
    RenderTexture::pool().invertCulling = invert;
}

}  // namespace engine
