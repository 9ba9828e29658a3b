// SPDX-License-Identifier: MIT
// A streaming parser of XML or HTML (libxml2's push parsers) that hands the elements
// and the text of a document, fed in chunks, to a handler. The XML parser refuses a
// document type declaration: no entity is declared, expanded or loaded, and nothing
// is fetched from the network. Text reaches the handler in UTF-8.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varneth::convert {

// Deeper nesting than any document has; a document nested deeper is refused.
inline constexpr int MAX_MARKUP_DEPTH = 200;

// An attribute, or an element's name: its namespace (empty for HTML and for no
// namespace), its local name (HTML names in lower case) and, for attributes, its value.
struct MarkupName {
  std::string_view ns;
  std::string_view local;
};

struct MarkupAttribute {
  std::string ns;
  std::string local;
  std::string value;
};

using MarkupAttributes = std::vector<MarkupAttribute>;

// The value of the attribute `local` in namespace `ns`, or empty.
std::string attribute_value(const MarkupAttributes& attributes, std::string_view ns,
                            std::string_view local);

class MarkupHandler {
 public:
  virtual ~MarkupHandler() = default;
  virtual void start(const MarkupName& name, const MarkupAttributes& attributes) = 0;
  virtual void end(const MarkupName& name) = 0;
  virtual void text(std::string_view text) = 0;
};

enum class MarkupKind { xml, html };

class MarkupParser {
 public:
  // `name` names the document in messages.
  MarkupParser(MarkupKind kind, MarkupHandler& handler, std::string name);
  ~MarkupParser();
  MarkupParser(const MarkupParser&) = delete;
  MarkupParser& operator=(const MarkupParser&) = delete;

  // Parses the next chunk; false once the document proved not to be readable.
  bool push(std::string_view chunk);
  // Ends the document; false with error() set when it is not readable.
  bool finish();
  // A one-line reason why the document is not readable.
  const std::string& error() const { return error_; }

  struct State;

 private:
  bool check();
  std::unique_ptr<State> state_;
  std::string error_;
  bool empty_ = true;  // no byte pushed yet
};

// Parses the whole `text` with a MarkupParser; false with `error` when not readable.
bool parse_markup(MarkupKind kind, std::string_view text, MarkupHandler& handler,
                  const std::string& name, std::string& error);

}  // namespace varneth::convert
