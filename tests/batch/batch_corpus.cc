// SPDX-License-Identifier: MIT
#include "batch/batch_corpus.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "converters/installation.h"

namespace varneth::test {
namespace {

namespace fs = std::filesystem;

// Builds a folder tree of documents for the batch tests and lists the documents it holds. Each
// generated document draws sentences from a pool, wraps them in the markup of its kind, is encoded
// and then written to a folder; its index and one seeded generator decide all of this, so the
// order of the draws is part of the result. Converter fixtures, damaged documents and files that
// are no documents join them. The listing reads nothing from that process: it walks the tree again
// and filters by file type and extension.
const std::array<const char*, 12> ENGLISH = {
    "The harbour master counted the ships that came in before the storm.",
    "Fishermen mended their nets on the quay while the gulls watched them.",
    "A lighthouse keeper wrote the weather into his book every evening.",
    "The old ferry crossed the bay twice a day, in summer three times.",
    "Children ran along the beach and collected shells and smooth stones.",
    "Merchants sold salted herring, rope and tar in the narrow lanes.",
    "When the fog came in, the horn sounded every thirty seconds.",
    "The town council argued for years about a new breakwater.",
    "Most families kept a small garden behind their houses.",
    "In winter the ice sometimes closed the harbour for weeks.",
    "Sailors told stories of distant ports in the tavern by the church.",
    "The railway reached the coast at last and brought the first tourists.",
};

// Beyond ASCII these hold only umlauts and "ß", whose UTF-8 form begins with C3. latin1() relies
// on that: a dash or a curly quote added here would come out wrong.
const std::array<const char*, 12> GERMAN = {
    "Der Hafenmeister zählte die Schiffe, die vor dem Sturm einliefen.",
    "Die Fischer flickten ihre Netze am Kai, während die Möwen zusahen.",
    "Der Leuchtturmwärter schrieb jeden Abend das Wetter in sein Buch.",
    "Die alte Fähre überquerte die Bucht zweimal am Tag, im Sommer dreimal.",
    "Kinder liefen am Strand entlang und sammelten Muscheln und glatte Steine.",
    "Händler verkauften gesalzenen Hering, Seile und Teer in den engen Gassen.",
    "Wenn der Nebel kam, ertönte das Horn alle dreißig Sekunden.",
    "Der Stadtrat stritt jahrelang über eine neue Mole.",
    "Die meisten Familien hatten einen kleinen Garten hinter ihren Häusern.",
    "Im Winter schloss das Eis den Hafen manchmal für Wochen.",
    "Seeleute erzählten in der Schenke bei der Kirche von fernen Häfen.",
    "Endlich erreichte die Eisenbahn die Küste und brachte die ersten Gäste.",
};

// The upper-case and mixed spellings test that extensions are matched regardless of case. Seven
// kinds against five folders and a language cycle of three share no factor, so that every
// combination comes up within 105 documents.
const std::array<const char*, 7> KINDS = {".txt", ".htm", ".html", ".xml", ".TXT", ".Html", ".XML"};

// A small deterministic generator, so that every run writes the same corpus.
struct Lcg {
  uint32_t state;
  uint32_t next(uint32_t bound) {
    // Unsigned arithmetic wraps at 2^32, which is the generator's modulus.
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so the lowest eight are
    // dropped. The result lies in 0 to bound - 1; bound must not be 0.
    return (state >> 8) % bound;
  }
};

std::string sentences_of(std::size_t i, Lcg& random) {
  const auto& pool = i % 3 == 0 ? GERMAN : ENGLISH;
  std::string text;
  // From 2 to 21 sentences; the same one may be drawn more than once.
  const uint32_t count = 2 + random.next(20);
  for (uint32_t s = 0; s < count; ++s) {
    text += pool[random.next(pool.size())];
    // A blank line follows every fourth sentence, so longer texts have several paragraphs.
    text += s % 4 == 3 ? "\n\n" : " ";
  }
  return text;
}

// Document `i` in the markup of its kind, in UTF-8.
std::string generated_document(std::size_t i, const std::string& kind, Lcg& random) {
  // The text is drawn before the kind is looked at, so a document's kind has no effect on the
  // draws of those after it.
  const std::string text = sentences_of(i, random);
  if (kind == ".txt" || kind == ".TXT") return text;
  if (kind == ".xml" || kind == ".XML") {
    // The sentences hold no "&" or "<", so they go into the markup unescaped.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report><para>" + text +
           "</para><para>Note &amp; end.</para></report>\n";
  }
  // The entity puts a character beyond ASCII even into the English documents, whose bytes are all
  // ASCII.
  return "<html><head><title>Report " + std::to_string(i) +
         "</title><script>var x = 1;</script></head><body><p>" + text +
         "</p><p>Fin &uuml;berall.</p></body></html>\n";
}

// The characters of `utf8` (ASCII and Latin-1 only, as the pools hold) in one byte each:
// ISO 8859-1, which is Windows-1252 there.
std::string latin1(const std::string& utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == 0xC3 && i + 1 < utf8.size()) {
      // A character after the lead byte C3 has the code of its second byte plus 40 hex: "ä" is C3
      // A4 and becomes E4. ++i steps over that second byte.
      bytes += static_cast<char>(static_cast<unsigned char>(utf8[++i]) + 0x40);
    } else {
      bytes += static_cast<char>(c);
    }
  }
  return bytes;
}

// The same characters in UTF-16LE after its byte order mark.
std::string utf16le(const std::string& utf8) {
  std::string bytes = "\xFF\xFE";
  // In Latin-1 a byte is the character's code, so it serves as the low byte and the high one is
  // zero: "ä" becomes E4 00.
  for (const char c : latin1(utf8)) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// Most documents in UTF-8 (ASCII for the English ones); some in Windows-1252 and in
// UTF-16LE, which the reader finds out for itself.
std::string encoded(std::size_t i, const std::string& utf8) {
  // Documents 5, 16, 27 and so on. Where both rules match, as for 137, this one wins.
  if (i % 11 == 5) return latin1(utf8);
  if (i % 13 == 7) return utf16le(utf8);
  return utf8;
}

// Folders at several depths, so that path order matters: "a", "a/b", "a.d".
std::string folder_of(std::size_t i) {
  // "." sorts before "/", so "a.d/" comes before "a/" in a comparison of whole paths, though not
  // in one folder by folder.
  const std::array<const char*, 5> folders = {"", "a/", "a/b/", "a.d/", "zeta/"};
  return folders[i % folders.size()];
}

void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary, so the file is flushed and closed by the end of the statement.
  // Binary mode keeps the encoded bytes as they are.
  std::ofstream(path, std::ios::binary) << bytes;
}

void copy_fixtures(const fs::path& root) {
  const std::array<const char*, 10> fixtures = {
      "english.pdf", "german.pdf",  "parallel-01.pdf", "parallel-02.pdf", "english.doc",
      "german.doc",  "corrupt.pdf", "corrupt.doc",     "text.doc",        "image-only.pdf"};
  fs::create_directories(root / "fixtures");
  for (const char* name : fixtures) {
    // copy_file throws when the target exists, so a TempDir can take one corpus only.
    fs::copy_file(converter_fixture(name), root / "fixtures" / name);
  }
}

void write_broken(const fs::path& root) {
  write_file(root / "broken/empty.txt", "");
  write_file(root / "broken/no-sentence.htm", "<html><script>only code</script></html>");
  // The length is given because the bytes hold a NUL, at which a plain conversion would stop after
  // four. Nine counts the literal's own terminator as well.
  write_file(root / "broken/binary.html", std::string("\x01\x02\xff\xfe\x00<p\x00", 9));
  write_file(root / "broken/one.txt", "One sentence only.");
  write_file(root / "broken/unclosed.xml", "<a><b>Words without an end <c attr=\"");
}

void write_others(const fs::path& root) {
  write_file(root / "notes.md", "Not a document.\n");
  write_file(root / "a/data.csv", "1,2,3\n");
  // A leading dot is what makes an extension: "txt" alone has none.
  write_file(root / "a/txt", "No extension, only a name.\n");
  // Followed, this link would bring the documents of "a" in a second time; the next one has a
  // document's extension but is a link.
  fs::create_symlink(root / "a", root / "link-to-a");
  fs::create_symlink(root / "notes.md", root / "link.txt");
}

}  // namespace

std::string make_corpus(const TempDir& dir, std::size_t generated) {
  const fs::path root = fs::path(dir.path()) / "corpus";
  Lcg random{12345};
  for (std::size_t i = 0; i < generated; ++i) {
    const std::string kind = KINDS[i % KINDS.size()];
    // Starting at 1000 keeps the numbers at four digits up to document 8999, so that names sort in
    // the order of their numbers.
    const fs::path path = root / (folder_of(i) + "doc-" + std::to_string(1000 + i) + kind);
    write_file(path, encoded(i, generated_document(i, kind, random)));
  }
  copy_fixtures(root);
  write_broken(root);
  write_others(root);
  return root.string();
}

std::vector<std::string> corpus_documents(const std::string& root) {
  const std::array<std::string, 6> extensions = {".htm", ".html", ".xml", ".txt", ".pdf", ".doc"};
  std::vector<std::string> documents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    // The link test is needed because is_regular_file follows links: link.txt would pass as the
    // regular file it points to.
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    std::string extension = entry.path().extension().string();
    // tolower is undefined for negative values, hence the unsigned parameter.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
    documents.push_back(entry.path().string());
  }
  // A directory is walked in no specified order; sorting by bytes gives callers a fixed one.
  std::sort(documents.begin(), documents.end());
  return documents;
}

}  // namespace varneth::test
