// SPDX-License-Identifier: MIT
#include "fuzz_support.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "encoding/utf8.h"
#include "reader/buffer_size.h"

namespace varneth::fuzz {
namespace {

std::string make_private_dir() {
  const char* base = std::getenv("VARNETH_FUZZ_DIR");
  std::string dir =
      std::string(base != nullptr && base[0] != '\0' ? base : "/dev/shm") + "/varneth-fuzz-XXXXXX";
  // mkdtemp replaces the six X's in place, so `dir` itself then holds the final name.
  check(mkdtemp(dir.data()) != nullptr, "cannot make the private folder on the RAM disk");
  return dir;
}

// The folder, removed with its files when the process ends.
struct PrivateDir {
  std::string path = make_private_dir();
  ~PrivateDir() {
    // The overload with an error code reports a failed removal without throwing, since an
    // exception leaving a destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void check_sentence(const Sentence& sentence) {
  const std::string& text = sentence.text;
  check(!text.empty() && text[0] != ' ', "a Sentence begins with a space");
  check(text.size() < READER_BUFFER_SIZE, "a Sentence is longer than the text buffer");
  int letters = 0;
  for (const char c : text) letters += is_ascii_letter(c) ? 1 : 0;
  check(letters >= 2, "a Sentence has fewer than two ASCII letters");
}

}  // namespace

const std::string& private_dir() {
  // Made on the first call and destroyed at normal exit; abort() in check() skips destructors, so
  // a failed check leaves the folder behind.
  static const PrivateDir dir;
  return dir.path;
}

// `fd_` is opened through `path_`, so `path_` must stay declared before it.
RamFile::RamFile(const std::string& name)
    : path_(private_dir() + "/" + name),
      fd_(open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {
  check(fd_ >= 0, "cannot create a file on the RAM disk");
}

RamFile::~RamFile() { close(fd_); }

void RamFile::write(const uint8_t* data, std::size_t size) {
  // Without this, 3 bytes written after an input of 10 would keep the old last 7.
  check(ftruncate(fd_, 0) == 0, "cannot empty a file on the RAM disk");
  std::size_t done = 0;
  while (done < size) {
    // Explicit offsets leave the descriptor's position unused, so each call starts at 0; if 4 of
    // 10 bytes are written, the next round sends 6 from offset 4.
    const ssize_t written = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
    // Zero counts as a failure too, or the loop would never advance.
    check(written > 0, "cannot write a file on the RAM disk");
    done += static_cast<std::size_t>(written);
  }
}

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

std::optional<std::size_t> utf8_characters(const std::string& text) {
  Utf8Sequence sequence;
  std::size_t characters = 0;
  for (const char c : text) {
    // The cast keeps bytes above 0x7F from turning negative where char is signed.
    const Utf8Step step = utf8_step(sequence, static_cast<unsigned char>(c));
    if (step == Utf8Step::invalid_byte || step == Utf8Step::broken) return std::nullopt;
    if (step == Utf8Step::character) ++characters;
  }
  // Text that stops inside a sequence is refused: C3 A9 counts as one character, C3 alone gives
  // none.
  if (sequence.needed != 0) return std::nullopt;
  return characters;
}

void check_sentences(const Document& document, int32_t max_sentences) {
  int32_t count = 0;
  for (const Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    check_sentence(*s);
    ++count;
  }
  check(count == document.sentence_count, "sentence_count disagrees with the Sentence list");
  check(count <= max_sentences, "more Sentences than the boundary limit allows");
}

}  // namespace varneth::fuzz
