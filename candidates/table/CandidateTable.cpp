/*
 * Builds the candidate list from one name per candidate. DECLARE_COPIES declares the four routines
 * with suffixes _a to _d, and ENTRIES turns the same name into four name and pointer pairs, so the
 * text of an entry and the routine it calls cannot drift apart. The position of an ENTRIES line
 * fixes the indices of its copies: the third one, StrComp_BNT_IA32_11, fills 8 to 11, and its copy
 * c is entry 10.
 */
#include "candidates/table/CandidateTable.h"

// Declares the four copies of a candidate, each an extern "C" routine named
// by its entry name.
#define DECLARE_COPIES(Name)                                             \
  extern "C" int STRCOMP_CALL Name##_a(const char *P1, const char *P2); \
  extern "C" int STRCOMP_CALL Name##_b(const char *P1, const char *P2); \
  extern "C" int STRCOMP_CALL Name##_c(const char *P1, const char *P2); \
  extern "C" int STRCOMP_CALL Name##_d(const char *P1, const char *P2);

// The four entries of a candidate, copies a to d.
#define ENTRIES(Name)                                                    \
  {#Name "_a", Name##_a}, {#Name "_b", Name##_b},                        \
  {#Name "_c", Name##_c}, {#Name "_d", Name##_d}

// Each candidate needs its line here before the table, since ENTRIES refers to the pasted names.
// The order carries no meaning: StrComp_PXK_Pas_6 is declared before StrComp_Vol_IA32_3 but listed
// after it.
DECLARE_COPIES(StrComp_RTL_IA32_1)
DECLARE_COPIES(StrComp_MW_IA32_1)
DECLARE_COPIES(StrComp_BNT_IA32_11)
DECLARE_COPIES(StrComp_BNT_IA32_24)
DECLARE_COPIES(StrComp_BNT_Pas_7)
DECLARE_COPIES(StrComp_PXK_Pas_6)
DECLARE_COPIES(StrComp_Vol_IA32_3)
DECLARE_COPIES(StrComp_Vol_IA32_4)
DECLARE_COPIES(StrComp_Vol_IA32_5)
DECLARE_COPIES(StrComp_Vol_Pas_4)
DECLARE_COPIES(StrComp_Vol_Pas_5)
DECLARE_COPIES(StrComp_Vol_IA32_7)
DECLARE_COPIES(StrComp_Vol_IA32_8)
DECLARE_COPIES(StrComp_ZEB_PAS_2)
DECLARE_COPIES(StrComp_ZEB_IA32_5)
DECLARE_COPIES(StrComp_ZEB_IA32_6)

const TCandidateEntry CandidateTable[EntryCount] = {
    ENTRIES(StrComp_RTL_IA32_1),          //  0..3
    ENTRIES(StrComp_MW_IA32_1),           //  4..7
    ENTRIES(StrComp_BNT_IA32_11),         //  8..11
    ENTRIES(StrComp_BNT_IA32_24),         // 12..15
    ENTRIES(StrComp_BNT_Pas_7),           // 16..19
    ENTRIES(StrComp_Vol_IA32_3),          // 20..23
    ENTRIES(StrComp_PXK_Pas_6),           // 24..27
    ENTRIES(StrComp_Vol_IA32_4),          // 28..31
    ENTRIES(StrComp_Vol_IA32_5),          // 32..35
    ENTRIES(StrComp_Vol_Pas_4),           // 36..39
    ENTRIES(StrComp_Vol_Pas_5),           // 40..43
    ENTRIES(StrComp_Vol_IA32_7),          // 44..47
    ENTRIES(StrComp_Vol_IA32_8),          // 48..51
    ENTRIES(StrComp_ZEB_PAS_2),           // 52..55
    ENTRIES(StrComp_ZEB_IA32_5),          // 56..59
    ENTRIES(StrComp_ZEB_IA32_6),          // 60..63
};
