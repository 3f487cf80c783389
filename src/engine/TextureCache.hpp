// Pictures by file name, read through the asset source, decoded (PNG through libpng) and shared
// by every node that shows them, within a budget of picture bytes. Once a renderer has its own copy
// of a picture (on the GPU), its decoded pixels are let go of and read from the file again only if a
// renderer needs them once more (a lost context).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/DecodePool.hpp"
#include "engine/Texture.hpp"

namespace hh {

class AssetSource;
class Log;

class TextureCache {
  public:
    /// The default budget: 64 MiB of decoded pixels.
    static constexpr std::size_t kDefaultBudget = std::size_t{64} << 20;

    /// Reads pictures from `assets`; both must outlive the cache. Pictures no node uses are kept
    /// while the cache holds less than `budgetBytes` of decoded pixels.
    TextureCache(AssetSource& assets, Log& log, std::size_t budgetBytes = kDefaultBudget)
        : assets_(assets), log_(log), budget_(budgetBytes) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The picture `file` from the asset source, decoded when the cache does not hold it. A missing
    /// or unreadable file writes one log line naming it and gives nullptr (and keeps giving it,
    /// without more lines). Inside a Batch the picture comes with its size at once (from the file's
    /// header) and its pixels are decoded on a worker: they are put in when a renderer first asks
    /// for them (pixels()) or at finishDecodes(). A file whose pixels then fail to decode keeps its
    /// size, draws nothing and is one log line.
    std::shared_ptr<const Texture> load(std::string_view file);

    /// While one lives, pictures the cache must decode are decoded on a few worker threads, side by
    /// side, and the main thread goes on. A screen is built inside one: its pictures decode while it
    /// is built and, as a move fades, while the screen it replaces is still shown; the first frame
    /// that draws it takes them in.
    class Batch {
      public:
        explicit Batch(TextureCache& cache) : cache_(cache) { ++cache_.batches_; }
        ~Batch() { --cache_.batches_; }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        TextureCache& cache_;
    };
    /// Waits for the pictures whose pixels are still being decoded and puts them in. Code that reads
    /// Texture::rgba itself, not through a renderer attached to the engine, calls it first.
    void finishDecodes();

    /// A picture that a node holds stays, whatever the budget. Pictures no node holds stay only
    /// while the cache holds less than the budget; the least recently used goes first.
    std::size_t budget() const { return budget_; }
    /// Sets the budget and lets go at once of unused pictures beyond it.
    void setBudget(std::size_t bytes);
    /// Lets go of every picture no node holds (the platform's memory warning).
    void dropUnused();
    /// Lets go of unused pictures beyond the budget, least recently used first. Loading does this
    /// by itself; the engine calls it when a scene is gone, whose pictures may now be unused.
    void fitBudget() { trim(budget_); }

    /// The pixels of `texture`, a picture this cache gave out: read from its file and decoded again
    /// when they were let go of after an upload. Empty when the cache does not hold that picture or
    /// the file no longer gives the same picture (said once in the log).
    std::span<const std::uint8_t> pixels(const Texture& texture);
    /// A renderer holds its own copy of `texture` now: its decoded pixels are let go of (the picture
    /// and its size stay). Nothing for a picture the cache does not hold.
    void uploaded(const Texture& texture);

    /// Pictures the cache holds, and their bytes at their decoded size (width x height x 4), whether
    /// the pixels are in memory now or were let go of after an upload: what the budget counts.
    int count() const;
    std::size_t bytes() const { return bytes_; }
    /// The most bytes the cache has held at once.
    std::size_t peakBytes() const { return peakBytes_; }
    /// The bytes of the pictures some node holds now.
    std::size_t bytesInUse() const;
    /// The bytes of decoded pixels in memory now, or being decoded on a worker (at most bytes()).
    std::size_t decodedBytes() const { return decodedBytes_; }
    /// How many times the pixels of a held picture were read again after they were let go of.
    int rereads() const { return rereads_; }

    /// Called with a picture's Texture::id whenever the cache lets go of it, so that a renderer can
    /// free what it uploaded for it. The engine forwards it to every attached renderer.
    void setDropListener(std::function<void(std::uint64_t textureId)> listener) {
        dropped_ = std::move(listener);
    }

    /// How many files have been decoded, for tests: a file let go of and loaded again counts twice.
    int decodes() const { return decodes_; }

  private:
    struct Entry {
        std::shared_ptr<Texture> texture;  ///< null for a file that could not be read
        std::uint64_t lastUse = 0;
        bool decoding = false;  ///< its pixels are on a worker, whose task holds the picture too
    };

    /// `file` read and decoded on this thread; nothing, with `why`, when it cannot be.
    std::optional<DecodedPicture> readPicture(std::string_view file, std::string& why);
    std::shared_ptr<Texture> decode(std::string_view file);
    /// One debug line naming `file` and why, and the file counted for the player's warning.
    void missing(std::string_view file, const std::string& why);
    /// Inside a batch: the picture with its size from the file's header, its pixels on a worker.
    std::shared_ptr<Texture> decodeLater(std::string_view file);
    std::shared_ptr<Texture> made(std::string_view file, int width, int height);
    /// The entry holding `texture` itself (same name and Texture::id), else nullptr.
    Entry* holding(const Texture& texture);
    /// Lets go of unused pictures, least recently used first, until at most `keep` bytes are held.
    void trim(std::size_t keep);
    static bool inUse(const Entry& entry) {
        return entry.texture && entry.texture.use_count() > (entry.decoding ? 2 : 1);
    }

    AssetSource& assets_;
    Log& log_;
    std::size_t budget_;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
    std::size_t peakBytes_ = 0;
    std::size_t decodedBytes_ = 0;
    std::uint64_t clock_ = 0;
    std::function<void(std::uint64_t)> dropped_;
    int decodes_ = 0;
    int rereads_ = 0;
    int batches_ = 0;
    struct Pending {
        std::shared_ptr<Texture> texture;
        std::future<DecodePool::Result> pixels;
    };
    std::vector<Pending> pending_;      ///< in the order asked for
    std::unique_ptr<DecodePool> pool_;  ///< made with the first batch that decodes
};

}  // namespace hh

// Why "in use" is a shared count: every node that shows a picture holds it, so a picture the cache
// alone holds is one no node of a live scene shows. Letting go of it frees its pixels at once and,
// through the drop listener, its upload. Unused pictures are kept within the budget so that going
// back and forth between screens decodes nothing while memory allows; missing files are remembered
// (at no cost in bytes) so they are not looked for again. A picture still decoding on a worker is
// not in use: the decode's hold does not count.
//
// Why pixels are let go of after an upload: on a phone the decoded copy and the GPU's both count
// against the app, and the GPU's is the one drawn. The size stays (sprites are laid out by it) and
// the file is still there, so the rare renderer that needs the pixels again (a lost context, a
// screenshot canvas) reads it again through pixels().
//
// Why decoding waits for the first frame that draws a picture rather than for the screen's
// construction: a move to another screen fades through black, and the new screen is first drawn
// half-way through the fade, by when its pictures have long been decoded; the frame that builds it
// then costs only the reads and the construction. Every step that touches the cache's state (taking
// pixels in, logging a failure) runs on the main thread at a point the game decides, so a run is
// the same whatever the workers' timing.
