// SPDX-License-Identifier: MIT
// The abbreviation table, one line per initial byte. The bytes above 127 are
// Windows-1252 letters: \xE4 is ä, \xE9 is é and \xF6 is ö; they sort last.
#include "reader/abbreviation_table.h"

namespace varneth {

// clang-format off
const char* const abbreviation_table[ABBREVIATION_COUNT] = {
    "&a.",
    "abb.", "abf.", "abg.", "abh.", "abk.", "abs.", "abw.", "abz.", "acc.", "acct.", "adir.", "adj.", "adm.", "adr.", "adv.", "advt.", "aff.", "afr.", "ag.", "aggr.", "ago.", "ahg.", "akad.", "akk.", "ala.", "alas.", "alg.", "allg.", "alph.", "altgr.", "amp.", "amtl.", "amtsbl.", "anat.", "anerk.", "anf.", "anfr.", "ang.", "angekl.", "angel.", "angest.", "angew.", "ank.", "anl.", "anm.", "ann.", "anon.", "anord.", "anp.", "anr.", "ans.", "ansch.", "anschl.", "anschr.", "anspr.", "ant.", "antiq.", "antr.", "antw.", "anw.", "anz.", "apart.", "app.", "appt.", "apr.", "aq.", "arbf.", "arbg.", "arbn.", "arch.", "ariz.", "ark.", "arr.", "art.", "asc.", "asp.", "ass.", "assist.", "asst.", "astrol.", "astron.", "asym.", "at.", "atl.", "atm.", "attr.", "aufb.", "aufbew.", "aufg.", "aufkl.", "aufl.", "aug.", "ausg.", "ausschl.", "av.", "avv.",
    "bd.", "bes.", "betr.", "bez.", "bgbl.", "bhf.", "bl.", "br.", "bros.", "brosch.", "btdrucks.", "bull.", "bzw.",
    "ca.", "cal.", "calif.", "can.", "cav.", "cf.", "cfr.", "cge.", "ch.", "chap.", "chb.", "chr.", "circ.", "cit.", "cl.", "co.", "col.", "colo.", "comm.", "conft.", "conn.", "corp.", "court.", "ct.", "cu.", "cwt.",
    "dd&shpg.", "dec.", "del.", "dent.", "dep.", "dept.", "desgl.", "dgl.", "dic.", "dip.", "dipl.", "dir.", "disc.", "div.", "doc.", "dom.", "dott.", "doz.", "dr.", "dt.", "dto.", "dtsch.", "dtz.", "dtzd.", "dz.", "d\xE9pt.",
    "ecc.", "ed.", "egr.", "ehem.", "eig.", "eigtl.", "einl.", "einschl.", "entspr.", "erg.", "esp.", "est.", "etc.", "ev.", "evtl.", "ex.", "excl.", "exkl.", "expl.", "ext.", "exz.",
    "fa.", "fatt.", "feb.", "fed.", "ferr.", "ff.", "fgt.", "fig.", "fl.", "fla.", "foll.", "forts.", "fr.", "frcs.", "frdl.", "frhr.", "fri.", "frl.", "frt.", "frz.", "ft.", "fwd.",
    "ga.", "gal.", "gbf.", "geb.", "gebr.", "gegr.", "geh.", "gek.", "gem.", "gen.", "ges.", "gesch.", "geschw.", "gest.", "gew.", "gez.", "gg.", "ggf.", "giov.", "giu.", "gl.", "gov.", "gr.",
    "hbf.", "hd.", "hg.", "hl.", "hon.", "hr.", "hrn.", "hrsg.", "hs.",
    "ia.", "ib.", "ibid.", "id.", "ill.", "in.", "inc.", "incl.", "ind.", "ing.", "inh.", "inkl.", "ins.", "inst.", "int.", "ir.",
    "jan.", "jb.", "jg.", "jh.", "jr.", "jul.", "jun.", "junr.", "jur.",
    "kan.", "kans.", "kap.", "kart.", "kath.", "ken.", "kfm.", "kgl.", "kl.", "komp.", "kr.", "kto.",
    "la.", "lab.", "lat.", "lb.", "led.", "lf.", "lfd.", "lfg.", "lfrg.", "lib.", "lit.", "litt.", "loc.", "long.", "lt.", "ltn.", "lu.", "lug.", "lun.", "luth.",
    "mag.", "mar.", "march.", "mart.", "masc.", "mass.", "md.", "me.", "med.", "mer.", "merc.", "mex.", "mgr.", "mich.", "mill.", "min.", "minn.", "mio.", "miss.", "mitt.", "mm.", "mo.", "mon.", "mons.", "mr.", "mrd.", "ms.", "mskr.", "mtl.", "mwst.", "mz.", "m\xF6" "bl.",
    "nachf.", "nachm.", "nat.", "nchf.", "nebr.", "neg.", "nm.", "no.", "nov.", "nr.", "ns.", "nt.",
    "obb.", "oct.", "okla.", "omn.", "on.", "op.", "ore.", "oreg.",
    "pa.", "par.", "part.", "payt.", "pd.", "penn.", "penna.", "pfd.", "ph.", "phil.", "pkt.", "pl.", "pol.", "pop.", "pp.", "ppa.", "ppd.", "ppt.", "preg.", "pres.", "proc.", "prof.", "prov.", "pt.",
    "racc.", "rag.", "rd.", "rdn.", "rdnr.", "rec.", "rech.", "rect.", "reg.", "rel.", "rept.", "rer.", "resp.", "ret.", "rev.", "rh.", "rhld.", "rspr.",
    "sa.", "sab.", "sat.", "sc.", "sec.", "seg.", "sen.", "sep.", "sept.", "sett.", "shpg.", "sig.", "sigg.", "soc.", "sog.", "sp.", "spett.", "sq.", "sqq.", "ss.", "st.", "std.", "str.", "stud.",
    "tel.", "tenn.", "tex.", "th.", "theol.", "thur.", "thurs.", "tr.", "trim.", "tsd.", "tt.", "t\xE9l.",
    "uff.", "ult.", "urspr.", "usf.", "usw.", "ut.",
    "va.", "val.", "vat.", "ven.", "verf.", "verh.", "verl.", "verw.", "vet.", "vf.", "vgl.", "vol.", "vorm.", "vors.", "vs.", "vt.",
    "wash.", "wed.", "weds.", "wis.", "wisc.", "wt.", "wva.", "wwe.", "wyo.", "wz.",
    "zt.", "ztg.", "ztr.", "ztschr.", "zus.", "zw.",
    "\xE4nd.", "\xE4q.", "\xE4rztl.", "\xE4sth.", "\xE4th.",
    "\xE9" "d.", "\xE9tablt.",
};
// clang-format on

}  // namespace varneth
