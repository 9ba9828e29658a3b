// SPDX-License-Identifier: MIT
// Counts the allocations of the library's summaries against the size of the document:
// documents with the same sentences, each one made longer and longer, must cost the
// same number of allocations, in every encoding; only more sentences may cost more. Prints the
// counts and exits with status 1 when a longer text costs more than a few allocations more. A
// program of its own, since it replaces operator new for everything it runs.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "varneth/varneth.h"

namespace {

std::atomic<long> allocations{0};

// The forms a document is given in: Windows-1252 (pure ASCII here), UTF-8 with
// letters outside Windows-1252, and the same in UTF-16LE with its mark.
enum class Form { ascii, utf8, utf16 };

// UTF-8 text of the Basic Multilingual Plane in UTF-16LE, after its byte order mark.
std::string utf16le(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : 3;
    unsigned code = length == 1 ? byte : length == 2 ? byte & 0x1F : byte & 0x0F;
    for (int k = 1; k < length; ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    out += static_cast<char>(code & 0xFF);
    out += static_cast<char>(code >> 8);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// A document of `sentences` sentences, each made of `words` words.
std::string document(int sentences, int words, bool html, Form form) {
  const std::string first = form == Form::ascii ? "Satz" : "Sa\xC5\x82z";  // "Sałz"
  std::string text = html ? "<html><body>" : "";
  for (int s = 0; s < sentences; ++s) {
    text += html ? "<p>" : "";
    for (int w = 0; w < words; ++w) {
      text += (w == 0 ? first : "wort") + std::to_string((s * 7 + w) % 97) + " ";
    }
    text += "endet hier.";
    text += html ? "</p>\n" : "\n\n";
  }
  return form == Form::utf16 ? utf16le(text) : text;
}

long count(const std::string& bytes, const char* extension) {
  varneth_options* options = varneth_options_new();
  const long before = allocations.load();
  varneth_summary_free(varneth_summarize_buffer(bytes.data(), bytes.size(), extension, options));
  varneth_options_free(options);
  return allocations.load() - before;
}

}  // namespace

// Every form of new counts; every form of delete frees what they gave.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
  if (void* memory = operator new(size, std::nothrow)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

int main() {
  setenv("VARNETH_REGISTRY", "/nonexistent/registry.reg", 1);
  bool per_byte = false;
  struct Kind {
    const char* extension;
    bool html;
    Form form;
    const char* name;
  };
  for (const Kind& kind :
       {Kind{".txt", false, Form::ascii, "Windows-1252"},
        Kind{".htm", true, Form::ascii, "Windows-1252"}, Kind{".txt", false, Form::utf8, "UTF-8"},
        Kind{".htm", true, Form::utf8, "UTF-8"}, Kind{".txt", false, Form::utf16, "UTF-16LE"}}) {
    const char* extension = kind.extension;
    const long sentences_200 = count(document(200, 10, kind.html, kind.form), extension);
    std::printf("%s %s: 200 sentences of 10 words: %ld allocations\n", extension, kind.name,
                sentences_200);
    for (const int words : {40, 160, 500}) {
      const std::string bytes = document(200, words, kind.html, kind.form);
      const long longer = count(bytes, extension);
      std::printf("%s %s: 200 sentences of %d words (%zu bytes): %ld allocations\n", extension,
                  kind.name, words, bytes.size(), longer);
      // A few allocations more for larger growing buffers are not per byte.
      if (longer > sentences_200 + 50) per_byte = true;
    }
    const long sentences_400 = count(document(400, 10, kind.html, kind.form), extension);
    std::printf("%s %s: 400 sentences of 10 words: %ld allocations\n", extension, kind.name,
                sentences_400);
  }
  if (per_byte) std::printf("a longer text costs more allocations: one per byte or word\n");
  return per_byte ? 1 : 0;
}
