// SPDX-License-Identifier: MIT
// The entity table, and reading and decoding one entity name. Only the bytes 32, 34,
// 38, 60, 62 and 161 to 255 (without 176) have rows; "nbsp" stands for a plain space.
#include "reader/entity_table.h"

#include <string_view>

namespace varneth {

// clang-format off
const EntityRow entity_table[ENTITY_COUNT] = {
    {"nbsp",     32, "#32"  },
    {"quot",     34, "#34"  },
    {"amp",      38, "#38"  },
    {"lt",       60, "#60"  },
    {"gt",       62, "#62"  },
    {"iexcl",   161, "#161" },
    {"cent",    162, "#162" },
    {"pound",   163, "#163" },
    {"curren",  164, "#164" },
    {"yen",     165, "#165" },
    {"brvbar",  166, "#166" },
    {"sect",    167, "#167" },
    {"uml",     168, "#168" },
    {"copy",    169, "#169" },
    {"ordf",    170, "#170" },
    {"laquo",   171, "#171" },
    {"not",     172, "#172" },
    {"shy",     173, "#173" },
    {"reg",     174, "#174" },
    {"macr",    175, "#175" },
    {"plusmn",  177, "#177" },
    {"sup2",    178, "#178" },
    {"sup3",    179, "#179" },
    {"acute",   180, "#180" },
    {"micro",   181, "#181" },
    {"para",    182, "#182" },
    {"middot",  183, "#183" },
    {"cedil",   184, "#184" },
    {"sup1",    185, "#185" },
    {"ordm",    186, "#186" },
    {"raquo",   187, "#187" },
    {"frac14",  188, "#188" },
    {"frac12",  189, "#189" },
    {"frac34",  190, "#190" },
    {"iquest",  191, "#191" },
    {"Agrave",  192, "#192" },
    {"Aacute",  193, "#193" },
    {"Acirc",   194, "#194" },
    {"Atilde",  195, "#195" },
    {"Auml",    196, "#196" },
    {"Aring",   197, "#197" },
    {"AElig",   198, "#198" },
    {"Ccedil",  199, "#199" },
    {"Egrave",  200, "#200" },
    {"Eacute",  201, "#201" },
    {"Ecirc",   202, "#202" },
    {"Euml",    203, "#203" },
    {"Igrave",  204, "#204" },
    {"Iacute",  205, "#205" },
    {"Icirc",   206, "#206" },
    {"Iuml",    207, "#207" },
    {"ETH",     208, "#208" },
    {"Ntilde",  209, "#209" },
    {"Ograve",  210, "#210" },
    {"Oacute",  211, "#211" },
    {"Ocirc",   212, "#212" },
    {"Otilde",  213, "#213" },
    {"Ouml",    214, "#214" },
    {"times",   215, "#215" },
    {"Oslash",  216, "#216" },
    {"Ugrave",  217, "#217" },
    {"Uacute",  218, "#218" },
    {"Ucirc",   219, "#219" },
    {"Uuml",    220, "#220" },
    {"Yacute",  221, "#221" },
    {"THORN",   222, "#222" },
    {"szlig",   223, "#223" },
    {"agrave",  224, "#224" },
    {"aacute",  225, "#225" },
    {"acirc",   226, "#226" },
    {"atilde",  227, "#227" },
    {"auml",    228, "#228" },
    {"aring",   229, "#229" },
    {"aelig",   230, "#230" },
    {"ccedil",  231, "#231" },
    {"egrave",  232, "#232" },
    {"eacute",  233, "#233" },
    {"ecirc",   234, "#234" },
    {"euml",    235, "#235" },
    {"igrave",  236, "#236" },
    {"iacute",  237, "#237" },
    {"icirc",   238, "#238" },
    {"iuml",    239, "#239" },
    {"eth",     240, "#240" },
    {"ntilde",  241, "#241" },
    {"ograve",  242, "#242" },
    {"oacute",  243, "#243" },
    {"ocirc",   244, "#244" },
    {"otilde",  245, "#245" },
    {"ouml",    246, "#246" },
    {"divide",  247, "#247" },
    {"oslash",  248, "#248" },
    {"ugrave",  249, "#249" },
    {"uacute",  250, "#250" },
    {"ucirc",   251, "#251" },
    {"uuml",    252, "#252" },
    {"yacute",  253, "#253" },
    {"thorn",   254, "#254" },
    {"yuml",    255, "#255" },
};
// clang-format on

namespace {

// A name longer than this cannot match a row; its further bytes are consumed unstored,
// which keeps room for the appended "& " and the NUL.
constexpr std::size_t NAME_CAPACITY = READER_BUFFER_SIZE - 3;

}  // namespace

// The caller has consumed the '&'. For "amp;" the name becomes "amp" with length 3 and `closed`
// true; for "T x" it becomes "T& " with length 3 and `closed` false, and the stream stands at the
// 'x'. An immediate ';' gives an empty name that is still closed.
std::size_t read_entity(char* name, TextStream& input, bool* closed) {
  std::size_t length = 0;
  int byte = input.get();
  // `byte` outlives the loop because the test for `closed` below needs the unit that ended it.
  for (; byte != END_OF_INPUT && byte != ';'; byte = input.get()) {
    // Only byte 32 ends the name here; a tab or a line end is stored like a letter.
    if (byte == ' ') {
      // These two writes need no check: `length` is at most READER_BUFFER_SIZE - 3, so '&' and ' '
      // take at most the next two places and the NUL the last one.
      name[length++] = '&';
      name[length++] = ' ';
      break;
    }
    // The test guards only the store, so an overlong name is still read to its end and its tail
    // does not turn up as text.
    if (length < NAME_CAPACITY) name[length++] = static_cast<char>(input.own_unit(byte));
  }
  name[length] = '\0';
  // End of input leaves this false, yet the name can still match: on_entity decodes a final "&amp"
  // through the table and asks for `closed` only before it tries the references beyond it.
  if (closed != nullptr) *closed = byte == ';';
  return length;
}

// A linear search in which both forms must match whole: "#38" gives 38, while "#038" and "#x26"
// match no row and are left to on_reference. An empty name matches none either.
int find_entity(const char* name, std::size_t length) {
  const std::string_view wanted(name, length);
  for (const EntityRow& row : entity_table) {
    // `row.byte` is unsigned, so "eacute" gives 233 and not a negative number; that keeps every
    // match apart from -1, and on_entity can test for `byte >= 0`.
    if (wanted == row.name || wanted == row.numeric) return row.byte;
  }
  return -1;
}

}  // namespace varneth
