// SPDX-License-Identifier: MIT
#include "converters/markup_parser.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>

namespace varneth::convert {

// Feeds a document to one of libxml2's push parsers and passes the callbacks on to a
// MarkupHandler. push() creates the context on the first chunk, parses in steps and calls check()
// after each; finish() ends the document and checks once more. The callbacks get this State as
// their context pointer, so it must outlive the parser context. A refusal raised in a callback
// stops the parser and becomes error_ in check(); once error_ is set, push() and finish() do no
// more and return false.
struct MarkupParser::State {
  State(MarkupKind kind_, MarkupHandler& handler_, std::string name_)
      : kind(kind_), handler(handler_), name(std::move(name_)) {}
  MarkupKind kind;
  MarkupHandler& handler;
  std::string name;
  xmlParserCtxtPtr context = nullptr;
  int depth = 0;
  std::string refusal;  // why the handler's side stopped the parser
  std::string library_error;
  MarkupAttributes attributes;  // reused from element to element
};

namespace {

using State = MarkupParser::State;

std::string_view view(const xmlChar* text) {
  return text == nullptr ? std::string_view()
                         : std::string_view(reinterpret_cast<const char*>(text));
}

std::string_view view(const xmlChar* begin, const xmlChar* end) {
  return std::string_view(reinterpret_cast<const char*>(begin),
                          static_cast<std::size_t>(end - begin));
}

State& state_of(void* context) { return *static_cast<State*>(context); }

void refuse(State& state, std::string reason) {
  // Keeps the first reason. It also serves as a flag: once it is set, on_text and the end
  // callbacks pass nothing more to the handler, even if libxml2 still calls them.
  if (state.refusal.empty()) state.refusal = std::move(reason);
  xmlStopParser(state.context);
}

bool enter(State& state) {
  // Depth 200 still passes, 201 is refused. The end callbacks subtract one even after a refusal,
  // so the count stays in step.
  if (++state.depth <= MAX_MARKUP_DEPTH) return true;
  refuse(state, state.name + " nests elements more than " + std::to_string(MAX_MARKUP_DEPTH) +
                    " deep, document not converted");
  return false;
}

void on_text(void* context, const xmlChar* text, int length) {
  State& state = state_of(context);
  if (state.refusal.empty() && length > 0) {
    state.handler.text(
        std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
  }
}

void on_xml_start(void* context, const xmlChar* local, const xmlChar*, const xmlChar* uri, int,
                  const xmlChar**, int attribute_count, int, const xmlChar** attributes) {
  State& state = state_of(context);
  if (!enter(state)) return;
  state.attributes.clear();
  for (int i = 0; i < attribute_count; ++i) {
    const xmlChar** a = attributes + 5 * i;  // local name, prefix, URI, value, value end
    // The value has no closing zero byte, so its length comes from the pointers to its begin and
    // end.
    state.attributes.push_back(
        {std::string(view(a[2])), std::string(view(a[0])), std::string(view(a[3], a[4]))});
  }
  // The names are views of libxml2's strings and the next element overwrites the attribute list,
  // so a handler must copy what it keeps.
  state.handler.start({view(uri), view(local)}, state.attributes);
}

void on_xml_end(void* context, const xmlChar* local, const xmlChar*, const xmlChar* uri) {
  State& state = state_of(context);
  --state.depth;
  if (state.refusal.empty()) state.handler.end({view(uri), view(local)});
}

void on_html_start(void* context, const xmlChar* name, const xmlChar** attributes) {
  State& state = state_of(context);
  if (!enter(state)) return;
  state.attributes.clear();
  // Names and values alternate up to a null name. In <input disabled> the value is null, which
  // view() makes empty.
  for (const xmlChar** a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
    state.attributes.push_back({"", std::string(view(a[0])), std::string(view(a[1]))});
  }
  state.handler.start({{}, view(name)}, state.attributes);
}

void on_html_end(void* context, const xmlChar* name) {
  State& state = state_of(context);
  --state.depth;
  if (state.refusal.empty()) state.handler.end({{}, view(name)});
}

// A document type declaration could declare entities that expand a thousandfold: the
// documents read here have none.
void on_doctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  State& state = state_of(context);
  refuse(state, state.name + " has a document type declaration, document not converted");
}

void on_error(void* context, xmlErrorPtr error) {
  State& state = state_of(context);
  if (!state.library_error.empty() || error == nullptr || error->level < XML_ERR_ERROR) return;
  std::string message = error->message == nullptr ? "" : error->message;
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  // Line ends inside the message would break the promise that error() is one line.
  std::replace(message.begin(), message.end(), '\n', ' ');
  state.library_error = "line " + std::to_string(error->line) + ": " + message;
}

void ignore_generic(void*, const char*, ...) {}

xmlSAXHandler xml_handler() {
  xmlSAXHandler sax{};
  // Tells libxml2 to use the namespace-aware callbacks startElementNs and endElementNs; without it
  // they would not be called.
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = on_xml_start;
  sax.endElementNs = on_xml_end;
  sax.characters = on_text;
  sax.cdataBlock = on_text;
  sax.ignorableWhitespace = on_text;
  sax.internalSubset = on_doctype;
  sax.serror = on_error;
  return sax;
}

// Sets no internalSubset, unlike xml_handler(): HTML pages commonly begin with <!DOCTYPE html>,
// which must not get them refused.
xmlSAXHandler html_handler() {
  xmlSAXHandler sax{};
  sax.initialized = 1;
  sax.startElement = on_html_start;
  sax.endElement = on_html_end;
  sax.characters = on_text;
  sax.cdataBlock = on_text;
  // White space between elements is text too: the space in "<b>a</b> <i>b</i>" keeps the two words
  // apart.
  sax.ignorableWhitespace = on_text;
  sax.serror = on_error;
  return sax;
}

// An HTML document is UTF-8 unless it begins with a UTF-16 byte order mark (or says
// otherwise in a <meta>, which libxml2 follows).
xmlCharEncoding html_encoding(std::string_view first) {
  if (first.size() >= 2) {
    const xmlCharEncoding found =
        xmlDetectCharEncoding(reinterpret_cast<const xmlChar*>(first.data()),
                              static_cast<int>(std::min<std::size_t>(first.size(), 4)));
    if (found == XML_CHAR_ENCODING_UTF16LE || found == XML_CHAR_ENCODING_UTF16BE) return found;
  }
  return XML_CHAR_ENCODING_UTF8;
}

// Called with the first chunk, because the HTML parser is given its encoding at creation. A UTF-16
// byte order mark must therefore lie whole in that chunk.
void create_context(State& state, std::string_view first) {
  // libxml2's default function prints messages to standard error.
  xmlSetGenericErrorFunc(nullptr, ignore_generic);
  if (state.kind == MarkupKind::xml) {
    xmlSAXHandler sax = xml_handler();
    // libxml2 copies the handler table, so the local `sax` may go out of scope; &state is kept as
    // a pointer.
    state.context = xmlCreatePushParserCtxt(&sax, &state, nullptr, 0, state.name.c_str());
    if (state.context != nullptr) {
      xmlCtxtUseOptions(state.context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    }
  } else {
    xmlSAXHandler sax = html_handler();
    state.context = htmlCreatePushParserCtxt(&sax, &state, nullptr, 0, state.name.c_str(),
                                             html_encoding(first));
    if (state.context != nullptr) {
      htmlCtxtUseOptions(state.context,
                         HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    }
  }
}

// The callers ignore the returned error code: check() judges by the State and the parser context
// instead.
int parse_chunk(State& state, const char* data, int size, int last) {
  return state.kind == MarkupKind::xml ? xmlParseChunk(state.context, data, size, last)
                                       : htmlParseChunk(state.context, data, size, last);
}

}  // namespace

std::string attribute_value(const MarkupAttributes& attributes, std::string_view ns,
                            std::string_view local) {
  for (const MarkupAttribute& attribute : attributes) {
    if (attribute.local == local && attribute.ns == ns) return attribute.value;
  }
  return {};
}

MarkupParser::MarkupParser(MarkupKind kind, MarkupHandler& handler, std::string name)
    : state_(std::make_unique<State>(kind, handler, std::move(name))) {}

MarkupParser::~MarkupParser() {
  if (state_->context == nullptr) return;
  if (state_->kind == MarkupKind::xml) {
    xmlFreeParserCtxt(state_->context);
  } else {
    htmlFreeParserCtxt(state_->context);
  }
}

bool MarkupParser::check() {
  State& state = *state_;
  if (!error_.empty()) return false;
  // Comes first, so that the reason given by a callback is reported and not the condition the
  // stopped parser was left in.
  if (!state.refusal.empty()) {
    error_ = state.refusal;
  } else if (state.context == nullptr) {
    error_ = state.name + " cannot be parsed";
  } else if (state.kind == MarkupKind::xml && state.context->wellFormed == 0) {
    // Asked of XML only: libxml2 repairs faulty HTML and goes on, so such pages are still read.
    error_ = state.name + " is not well-formed XML (" + state.library_error + ")";
  } else if (state.context->errNo == XML_ERR_NO_MEMORY) {
    error_ = state.name + " needs more memory than allowed, document not converted";
  }
  return error_.empty();
}

bool MarkupParser::push(std::string_view chunk) {
  if (!error_.empty()) return false;
  if (state_->context == nullptr) create_context(*state_, chunk);
  if (state_->context == nullptr) return check();
  empty_ = empty_ && chunk.empty();
  // libxml2 takes an int's worth at a time.
  constexpr std::size_t STEP = 1 << 20;
  // A chunk of 2.5 MiB goes in as 1, 1 and 0.5 MiB, so the cast to int cannot overflow.
  for (std::size_t at = 0; at < chunk.size(); at += STEP) {
    const std::size_t size = std::min(STEP, chunk.size() - at);
    parse_chunk(*state_, chunk.data() + at, static_cast<int>(size), 0);
    if (!check()) return false;
  }
  return true;
}

bool MarkupParser::finish() {
  if (!error_.empty()) return false;
  // Empty XML gets a message of its own; for empty HTML the context is made below, if need be, and
  // ended at once.
  if (empty_ && state_->kind == MarkupKind::xml) {
    error_ = state_->name + " is empty";
    return false;
  }
  if (state_->context == nullptr) create_context(*state_, {});
  if (state_->context == nullptr) return check();
  // No data with `last` set ends the document. Only now do unclosed elements show: as XML, "<a>"
  // passes push() and fails here.
  parse_chunk(*state_, nullptr, 0, 1);
  return check();
}

bool parse_markup(MarkupKind kind, std::string_view text, MarkupHandler& handler,
                  const std::string& name, std::string& error) {
  MarkupParser parser(kind, handler, name);
  const bool parsed = parser.push(text) && parser.finish();
  if (!parsed) error = parser.error();
  return parsed;
}

}  // namespace varneth::convert
