// SPDX-License-Identifier: MIT
#include "converters/office_title.h"

#include "converters/utf8_page.h"

namespace varneth::convert {
namespace {

// Pulls the first Dublin Core title out of a properties part by collecting its text as a single
// block on a private page, then copies that block, cut to MAX_TITLE, to the caller.
constexpr std::string_view DC = "http://purl.org/dc/elements/1.1/";
constexpr std::size_t MAX_TITLE = 4096;

class TitleHandler : public MarkupHandler {
 public:
  Utf8Page page;

  void start(const MarkupName& name, const MarkupAttributes&) override {
    if (name.ns == DC && name.local == "title" && !done_) {
      blocks_.open("p");
      inside_ = true;
    }
  }
  void end(const MarkupName& name) override {
    if (inside_ && name.ns == DC && name.local == "title") {
      blocks_.close();
      inside_ = false;
      done_ = true;
    }
  }
  void text(std::string_view text) override {
    if (inside_) blocks_.text(text);
  }

 private:
  // Has to stay declared after `page`, which it is constructed with: members are initialised in
  // order of declaration.
  BlockCollector blocks_{page};
  bool inside_ = false;
  bool done_ = false;
};

}  // namespace

bool read_office_title(const PartSource& part, std::string& title, std::string& error) {
  TitleHandler handler;
  if (!parse_part(part, MAX_PART_BYTES, MarkupKind::xml, handler, error)) return false;
  // A part without a title is no error, and `title` keeps its former value.
  if (handler.page.blocks.empty()) return true;
  title = handler.page.blocks.front().text;
  cut_utf8(title, MAX_TITLE);
  return true;
}

}  // namespace varneth::convert
