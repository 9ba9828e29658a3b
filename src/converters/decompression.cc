// SPDX-License-Identifier: MIT
#include "converters/decompression.h"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace varneth::convert {
namespace {

// Recognises gzip, bzip2, xz and zstd data by its first bytes and unpacks it in steps of at most
// 64 KiB of output. decompress wraps the caller's source in Input and the result in Output, then
// hands both to the loop for the format. Each turn refills the input if it is empty, opens room in
// the output, runs the library once, keeps the bytes written and records what input is left.
// Reaching the output bound ends a loop as a success. Bytes written before an error stay in the
// result.
constexpr std::size_t CHUNK = 64 << 10;
// What a hostile header may make the xz and zstd decoders allocate for their windows.
constexpr std::uint64_t XZ_MEMORY_LIMIT = std::uint64_t{256} << 20;
constexpr int ZSTD_WINDOW_LOG_MAX = 27;  // 128 MiB

constexpr unsigned char GZIP_MAGIC[] = {0x1F, 0x8B};
constexpr unsigned char BZIP2_MAGIC[] = {'B', 'Z', 'h'};
constexpr unsigned char XZ_MAGIC[] = {0xFD, '7', 'z', 'X', 'Z', 0x00};
constexpr unsigned char ZSTD_MAGIC[] = {0x28, 0xB5, 0x2F, 0xFD};

template <std::size_t N>
bool starts_with(std::string_view bytes, const unsigned char (&magic)[N]) {
  // Input shorter than the magic never matches, so an empty file is of no known kind.
  if (bytes.size() < N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<unsigned char>(bytes[i]) != magic[i]) return false;
  }
  return true;
}

// The compressed input, read in chunks: what is left of the current one.
class Input {
 public:
  // Only a reference to the source is kept, so the source must outlive this object.
  explicit Input(const ByteSource& source) : source_(source), buffer_(CHUNK) {}

  // Refills when empty; false at the end of the input or on a read error.
  bool fill() {
    if (left_ > 0) return true;
    // After an end or an error, later calls to fill do not ask the source again.
    if (ended_) return false;
    const long n = source_(buffer_.data(), buffer_.size());
    if (n <= 0) {
      ended_ = true;
      failed_ = n < 0;
      return false;
    }
    next_ = buffer_.data();
    left_ = static_cast<std::size_t>(n);
    return true;
  }
  // Whether more input follows that begins as `magic` does (after the stream's end).
  template <std::size_t N>
  bool more_starting_with(const unsigned char (&magic)[N]) {
    if (!fill()) return false;
    if (left_ < N) {  // a member that begins at a chunk's end: move its start forward
      // The saved copy is needed because the read below may overwrite the bytes at next_. With one
      // byte left at offset 65535, the read fills offsets 1 to 65535; the saved byte then goes to
      // offset 0, in front of the new ones.
      std::vector<char> start(next_, next_ + left_);
      const long n = source_(buffer_.data() + left_, buffer_.size() - left_);
      std::copy(start.begin(), start.end(), buffer_.begin());
      next_ = buffer_.data();
      if (n > 0) left_ += static_cast<std::size_t>(n);
    }
    return starts_with(std::string_view(next_, left_), magic);
  }

  // The decoding loops pass next_ and left_ to their library and write back what it did not
  // consume, so the next step goes on from there.
  char* next_ = nullptr;
  std::size_t left_ = 0;
  bool failed_ = false;

 private:
  const ByteSource& source_;
  std::vector<char> buffer_;
  bool ended_ = false;
};

// The room left in the output, at most one chunk; grows `out` by it.
class Output {
 public:
  Output(Decompressed& out, std::size_t max_bytes) : out_(out), max_(max_bytes) {}
  // Room for the next step, at its end; 0 once the bound is reached.
  std::size_t open() {
    used_ = out_.bytes.size();
    // The loops test full() before they open room, so the subtraction cannot wrap. With a bound of
    // 100000 the first step gets 65536 bytes and, if it fills them, the second 34464.
    const std::size_t room = std::min(CHUNK, max_ - used_);
    out_.bytes.resize(used_ + room);
    return room;
  }
  // Valid only after open(), whose resize may move the buffer; ask for the pointer anew at each
  // step.
  char* data() { return out_.bytes.data() + used_; }
  // Keeps `written` of the room opened.
  void close(std::size_t written) {
    // Cuts off the unused room, which would otherwise stay in the result as zero bytes.
    out_.bytes.resize(used_ + written);
    if (out_.bytes.size() >= max_) out_.cut = true;
  }
  bool full() const { return out_.bytes.size() >= max_; }

 private:
  Decompressed& out_;
  std::size_t max_;
  std::size_t used_ = 0;
};

// Gives false in both cases so that a loop can return it directly; the message tells a failed read
// from data that stops too early.
bool end_of_input(const Input& input, std::string& error) {
  error = input.failed_ ? "cannot be read" : "is truncated, document not converted";
  return false;
}

bool gunzip(Input& input, Output& output, std::string& error) {
  z_stream z{};
  // 15 allows the largest window, 32 KiB, and adding 16 makes zlib accept only the gzip wrapper.
  if (inflateInit2(&z, 15 + 16) != Z_OK) {
    error = "cannot be decompressed: no memory";
    return false;
  }
  // Owns no memory of its own: the deleter runs inflateEnd on the stack object, so each way out of
  // the function frees zlib's state.
  const auto done = std::unique_ptr<z_stream, int (*)(z_stream*)>(&z, inflateEnd);
  bool filled = false;  // the last step filled its room: output may be pending
  while (!output.full()) {
    // With no input left, one more step is still worth taking when the last one filled its room,
    // as zlib may hold output back. A step that leaves room free and finds no input means that the
    // stream stopped early.
    if (!input.fill() && !filled) return end_of_input(input, error);
    z.next_in = reinterpret_cast<Bytef*>(input.next_);
    z.avail_in = static_cast<uInt>(input.left_);
    const std::size_t room = output.open();
    z.next_out = reinterpret_cast<Bytef*>(output.data());
    z.avail_out = static_cast<uInt>(room);
    const int result = inflate(&z, Z_NO_FLUSH);
    output.close(room - z.avail_out);
    filled = z.avail_out == 0;
    input.next_ = reinterpret_cast<char*>(z.next_in);
    input.left_ = z.avail_in;
    if (result == Z_STREAM_END) {
      // A gzip file may hold several members in a row, whose outputs are joined. Anything else
      // after a complete member is ignored.
      if (!input.more_starting_with(GZIP_MAGIC)) return true;
      // Keeps the allocated state and the gzip setting for the next member; the unread input is
      // passed again on the next turn.
      inflateReset(&z);
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
      error = std::string("is damaged (") + (z.msg != nullptr ? z.msg : "gzip") +
              "), document not converted";
      return false;
    }
  }
  return true;
}

bool bunzip2(Input& input, Output& output, std::string& error) {
  bz_stream bz{};
  if (BZ2_bzDecompressInit(&bz, 0, 0) != BZ_OK) {
    error = "cannot be decompressed: no memory";
    return false;
  }
  const auto done = std::unique_ptr<bz_stream, int (*)(bz_stream*)>(&bz, BZ2_bzDecompressEnd);
  bool filled = false;  // the last step filled its room: output may be pending
  while (!output.full()) {
    if (!input.fill() && !filled) return end_of_input(input, error);
    bz.next_in = input.next_;
    bz.avail_in = static_cast<unsigned>(input.left_);
    const std::size_t room = output.open();
    bz.next_out = output.data();
    bz.avail_out = static_cast<unsigned>(room);
    const int result = BZ2_bzDecompress(&bz);
    output.close(room - bz.avail_out);
    filled = bz.avail_out == 0;
    input.next_ = bz.next_in;
    input.left_ = bz.avail_in;
    if (result == BZ_STREAM_END) {
      if (!input.more_starting_with(BZIP2_MAGIC)) return true;
      // bzip2 has no reset call, so the decoder is closed and opened again for each further
      // stream. If opening fails, the deleter's second call finds no state and does nothing.
      BZ2_bzDecompressEnd(&bz);
      if (BZ2_bzDecompressInit(&bz, 0, 0) != BZ_OK) {
        error = "cannot be decompressed: no memory";
        return false;
      }
    } else if (result != BZ_OK) {
      error = result == BZ_MEM_ERROR ? "needs more memory than allowed, document not converted"
                                     : "is damaged (bzip2), document not converted";
      return false;
    }
  }
  return true;
}

std::string xz_error(lzma_ret result) {
  switch (result) {
    case LZMA_MEMLIMIT_ERROR:
      return "needs more than 256 MiB of memory to decompress, document not converted";
    case LZMA_MEM_ERROR:
      return "needs more memory than allowed, document not converted";
    case LZMA_OPTIONS_ERROR:
      return "uses xz options that are not supported, document not converted";
    default:
      return "is damaged (xz), document not converted";
  }
}

bool unxz(Input& input, Output& output, std::string& error) {
  lzma_stream xz = LZMA_STREAM_INIT;
  // With LZMA_CONCATENATED the decoder goes through streams in a row by itself, so this loop does
  // not look for a further magic. It reports the end only once it is told LZMA_FINISH.
  if (lzma_stream_decoder(&xz, XZ_MEMORY_LIMIT, LZMA_CONCATENATED) != LZMA_OK) {
    error = "cannot be decompressed: no memory";
    return false;
  }
  const auto done = std::unique_ptr<lzma_stream, void (*)(lzma_stream*)>(&xz, lzma_end);
  while (!output.full()) {
    const bool more = input.fill();
    xz.next_in = reinterpret_cast<const uint8_t*>(input.next_);
    xz.avail_in = input.left_;
    const std::size_t room = output.open();
    xz.next_out = reinterpret_cast<uint8_t*>(output.data());
    xz.avail_out = room;
    // LZMA_FINISH is passed once fill finds no more input; the loop may still take several steps
    // to collect the remaining output.
    const lzma_ret result = lzma_code(&xz, more ? LZMA_RUN : LZMA_FINISH);
    output.close(room - xz.avail_out);
    input.next_ = const_cast<char*>(reinterpret_cast<const char*>(xz.next_in));
    input.left_ = xz.avail_in;
    if (result == LZMA_STREAM_END) return true;
    // Comes before the tests of the result, so that a failed read is not reported as damaged data.
    if (!more && input.failed_) return end_of_input(input, error);
    // No input, no end of stream and not a byte of output in this step: the data stops too early.
    // Steps that still give output go on.
    if (result == LZMA_BUF_ERROR || (!more && result == LZMA_OK && room - xz.avail_out == 0)) {
      return end_of_input(input, error);
    }
    if (result != LZMA_OK) {
      error = xz_error(result);
      return false;
    }
  }
  return true;
}

bool unzstd(Input& input, Output& output, std::string& error) {
  const auto context =
      std::unique_ptr<ZSTD_DCtx, std::size_t (*)(ZSTD_DCtx*)>(ZSTD_createDCtx(), ZSTD_freeDCtx);
  if (!context || ZSTD_isError(ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax,
                                                      ZSTD_WINDOW_LOG_MAX))) {
    error = "cannot be decompressed: no memory";
    return false;
  }
  // Starting at 1 keeps empty input from passing for a complete frame.
  std::size_t hint = 1;  // 0 once a frame is complete
  bool filled = false;   // the last step filled its room: output may be pending
  while (!output.full()) {
    if (!input.fill() && !filled) {
      if (hint == 0 && !input.failed_) return true;
      return end_of_input(input, error);
    }
    ZSTD_inBuffer in{input.next_, input.left_, 0};
    const std::size_t room = output.open();
    ZSTD_outBuffer out{output.data(), room, 0};
    // The result is 0 when a frame is decoded and flushed, an error code, or otherwise a hint for
    // the size of the next input. The same context goes on to a following frame without a reset.
    hint = ZSTD_decompressStream(context.get(), &out, &in);
    output.close(out.pos);
    filled = out.pos == room;
    input.next_ += in.pos;
    input.left_ -= in.pos;
    if (ZSTD_isError(hint)) {
      // Told apart from damage because the file may be sound and merely ask for more than
      // ZSTD_WINDOW_LOG_MAX permits.
      const bool window = ZSTD_getErrorCode(hint) == ZSTD_error_frameParameter_windowTooLarge;
      error = window ? "needs a window larger than 128 MiB, document not converted"
                     : std::string("is damaged (") + ZSTD_getErrorName(hint) +
                           "), document not converted";
      return false;
    }
  }
  return true;
}

}  // namespace

Compression compression_of(std::string_view first_bytes) {
  // The four signatures differ in their first byte, so the order of the tests does not matter.
  if (starts_with(first_bytes, GZIP_MAGIC)) return Compression::gzip;
  if (starts_with(first_bytes, BZIP2_MAGIC)) return Compression::bzip2;
  if (starts_with(first_bytes, XZ_MAGIC)) return Compression::xz;
  if (starts_with(first_bytes, ZSTD_MAGIC)) return Compression::zstd;
  return Compression::none;
}

const char* compression_name(Compression compression) {
  switch (compression) {
    case Compression::gzip:
      return "gzip";
    case Compression::bzip2:
      return "bzip2";
    case Compression::xz:
      return "xz";
    case Compression::zstd:
      return "zstd";
    case Compression::none:
      break;
  }
  return "none";
}

// Output is appended to `out.bytes`, and bytes already there count towards `max_bytes`. Errors are
// worded to follow a file name, which the caller puts in front.
bool decompress(Compression compression, const ByteSource& source, std::size_t max_bytes,
                Decompressed& out, std::string& error) {
  Input input(source);
  Output output(out, max_bytes);
  switch (compression) {
    case Compression::gzip:
      return gunzip(input, output, error);
    case Compression::bzip2:
      return bunzip2(input, output, error);
    case Compression::xz:
      return unxz(input, output, error);
    case Compression::zstd:
      return unzstd(input, output, error);
    case Compression::none:
      break;
  }
  error = "is not a gzip, bzip2, xz or zstd file";
  return false;
}

}  // namespace varneth::convert
