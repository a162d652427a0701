/*
 * Splits each named bank into a ".tnh" file with all that precedes the waveforms, a ".tnd" file
 * with the waveforms and, on request, a ".h" file with a C table of their addresses. divide opens
 * the bank, creates the outputs and calls readHeaderPart, which leaves the bank positioned at the
 * first waveform, so that the rest can simply be copied. writeAddressTable adds up the sizes found
 * in the header part, and tableName finds a name that a C compiler will take. The outputs are
 * staged and committed together as the last step.
 */
#include "sound/tnbdivide/tnbdivide.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos/path.h"
#include "platform/dos/text.h"
#include "sound/common/bank.h"
#include "sound/common/tool.h"

namespace sound::tnbdivide {
namespace {

constexpr std::string_view usage =
    "Version 2.0 May 1 1996\n"
    "Usage : tnbdivide [-v] [-n] input-files...\n"
    "   options:\n"
    "     -v : output SWV address table.\n"
    "     -n : do NOT output .TNH file.\n";

constexpr std::string_view readError = "error in read\n";
constexpr std::string_view writeError = "error in write\n";

// There is no switch for the ".tnd" file, which is written in any case.
struct Options {
  bool headerPart = true;
  bool addressTable = false;
};

/// None when the command line asks for the usage.
std::optional<Options> takeOptions(dos::Arguments& arguments) {
  Options options;
  while (const std::optional<std::string> option = takeOption(arguments)) {
    // The whole word is compared, so "-vn" is not taken for both options but ends in the usage.
    if (option == "-v") {
      options.addressTable = true;
    } else if (option == "-n") {
      options.headerPart = false;
    } else {
      return std::nullopt;
    }
  }
  // Options without a bank to work on end in the usage as well.
  if (arguments.empty()) return std::nullopt;
  return options;
}

std::string findInput(const std::string& argument) {
  // The second form keeps the argument whole, so "drums.v2" is also looked for as "drums.v2.tnb".
  return firstReadable({dos::withExtension(argument, "tnb"), argument + ".tnb"});
}

/// All of a bank that precedes its waveforms.
struct HeaderPart {
  // Holds, in file order, the header, the program table, the tone blocks and the size table, with
  // nothing behind them.
  dos::Bytes bytes;
  std::size_t waveforms = 0;

  [[nodiscard]] dos::ByteView sizeTable() const {
    // Counted from the end, because the number of tone blocks in front of the table varies. This
    // relies on the table being the last piece that readHeaderPart takes. The result is a view of
    // `bytes` and lasts no longer than they do.
    return dos::ByteView(bytes).last(sizeof(tnb::SizeTable));
  }
};

// Reads exactly the bytes that precede the waveforms and not one more. divide depends on this,
// since it copies the ".tnd" file from wherever this function stops.
HeaderPart readHeaderPart(dos::InputFile& bank, std::string_view name, dos::Output& err) {
  dos::Bytes bytes = readExactly(bank, sizeof(tnb::TnbHdr), readError);
  // Both counts are taken while only the header has been read, and they decide how much more there
  // is to read.
  const std::size_t usedPrograms = tnb::header::ps.get(bytes);
  err.print(" (%d programs, %d swvs)", usedPrograms, tnb::header::ws.get(bytes));
  const std::size_t waveforms = tnb::waveformCount(bytes, name);

  // Piece by piece, since the file may be far shorter than its header claims.
  const auto take = [&](std::size_t size) {
    // A piece that comes up short throws here, so memory grows only by what the file really holds.
    dos::append(bytes, readExactly(bank, size, readError));
  };
  take(tnb::programCount * sizeof(tnb::ProgAtr));
  // One block for each program that the header counts as used; unused programs have a record in
  // the table above but no block of tones.
  for (std::size_t i = 0; i < usedPrograms; ++i) take(sizeof(tnb::ToneBlock));
  // Must stay the last piece, for sizeTable looks for it at the end.
  take(sizeof(tnb::SizeTable));
  return {std::move(bytes), waveforms};
}

// Words that mean something to a C compiler, from C89 to C23 and in gcc's dialects, found by
// trying each as the name of a table: the keywords, the names that gcc takes as keywords in C
// too, what its preprocessor gives a meaning, the macros it predefines in lower case, and
// `main`, which must be the program's function. C++'s own are left out: the game code is C.
constexpr std::string_view keywords =
    // C89
    " auto break case char const continue default do double else enum extern float for goto if int"
    " long register return short signed sizeof static struct switch typedef union unsigned void"
    " volatile while"
    // C99 to C23
    " inline restrict _Bool _Complex _Imaginary _Alignas _Alignof _Atomic _Generic _Noreturn"
    " _Static_assert _Thread_local alignas alignof bool constexpr false nullptr static_assert"
    " thread_local true typeof typeof_unqual _BitInt _Decimal32 _Decimal64 _Decimal128"
    // gcc's keywords in C
    " asm __asm __asm__ __attribute __attribute__ __alignof __alignof__ __auto_type __complex"
    " __complex__ __const __const__ __extension__ __imag __imag__ __inline __inline__ __label__"
    " __null __real __real__ __restrict __restrict__ __signed __signed__ __thread __typeof"
    " __typeof__ __typeof_unqual __typeof_unqual__ __volatile __volatile__ __func__ __FUNCTION__"
    " __PRETTY_FUNCTION__ __GIMPLE __RTL __PHI __transaction_atomic __transaction_cancel"
    " __transaction_relaxed __seg_fs __seg_gs"
    // gcc's types
    " __int128 __int128_t __uint128_t __float80 __float128 __ibm128 __bf16 _Float16 _Float32"
    " _Float64 _Float128 _Float32x _Float64x _Float128x _Accum _Fract _Sat __builtin_va_list"
    " __builtin_ms_va_list __builtin_sysv_va_list"
    // gcc's built-in forms that are keywords, not functions
    " __builtin_assoc_barrier __builtin_call_with_static_chain __builtin_choose_expr"
    " __builtin_complex __builtin_convertvector __builtin_has_attribute __builtin_offsetof"
    " __builtin_shuffle __builtin_shufflevector __builtin_tgmath __builtin_types_compatible_p"
    " __builtin_va_arg"
    // the preprocessor's
    " _Pragma __has_attribute __has_builtin __has_c_attribute __has_cpp_attribute __has_include"
    " __has_include_next __VA_ARGS__ __VA_OPT__ __FILE__ __LINE__ __DATE__ __TIME__ __TIMESTAMP__"
    " __COUNTER__ __BASE_FILE__ __FILE_NAME__ __INCLUDE_LEVEL__"
    // macros predefined in lower case, the last two in gcc's own dialects only
    " __amd64 __k8 __linux __unix __x86_64 linux unix"
    // the program's
    " main ";

/// The library's functions that gcc builds in, in C89 to C23 and in its own dialects, found in the
/// same way: a table of one of these names is refused under -Wall -Werror.
constexpr std::string_view builtinFunctions =
    " abort abs acos acosf acosh acoshf acoshl acosl aligned_alloc alloca asin asinf asinh asinhf"
    " asinhl asinl atan atan2 atan2f atan2l atanf atanh atanhf atanhl atanl bcmp bcopy bzero cabs"
    " cabsf cabsl cacos cacosf cacosh cacoshf cacoshl cacosl calloc carg cargf cargl casin casinf"
    " casinh casinhf casinhl casinl catan catanf catanh catanhf catanhl catanl cbrt cbrtf cbrtl"
    " ccos ccosf ccosh ccoshf ccoshl ccosl ceil ceilf ceilf128 ceilf16 ceilf32 ceilf32x ceilf64"
    " ceilf64x ceill cexp cexpf cexpl cimag cimagf cimagl clog clog10 clog10f clog10l clogf clogl"
    " conj conjf conjl copysign copysignf copysignf128 copysignf16 copysignf32 copysignf32x"
    " copysignf64 copysignf64x copysignl cos cosf cosh coshf coshl cosl cpow cpowf cpowl cproj"
    " cprojf cprojl creal crealf creall csin csinf csinh csinhf csinhl csinl csqrt csqrtf csqrtl"
    " ctan ctanf ctanh ctanhf ctanhl ctanl dcgettext dgettext drem dremf dreml erf erfc erfcf erfcl"
    " erff erfl execl execle execlp execv execve execvp exit exp exp10 exp10f exp10l exp2 exp2f"
    " exp2l expf expl expm1 expm1f expm1l fabs fabsd128 fabsd32 fabsd64 fabsf fabsf128 fabsf16"
    " fabsf32 fabsf32x fabsf64 fabsf64x fabsl fdim fdimf fdiml feclearexcept fegetenv"
    " fegetexceptflag fegetround feholdexcept feraiseexcept fesetenv fesetexceptflag fesetround"
    " fetestexcept feupdateenv ffs ffsimax ffsl ffsll finite finited128 finited32 finited64 finitef"
    " finitel floor floorf floorf128 floorf16 floorf32 floorf32x floorf64 floorf64x floorl fma fmaf"
    " fmaf128 fmaf16 fmaf32 fmaf32x fmaf64 fmaf64x fmal fmax fmaxf fmaxf128 fmaxf16 fmaxf32"
    " fmaxf32x fmaxf64 fmaxf64x fmaxl fmin fminf fminf128 fminf16 fminf32 fminf32x fminf64 fminf64x"
    " fminl fmod fmodf fmodl fork fprintf fprintf_unlocked fputc fputc_unlocked fputs"
    " fputs_unlocked free frexp frexpf frexpl fscanf fwrite fwrite_unlocked gamma gamma_r gammaf"
    " gammaf_r gammal gammal_r gettext hypot hypotf hypotl ilogb ilogbf ilogbl imaxabs index"
    " isalnum isalpha isascii isblank iscntrl isdigit isgraph isinf isinfd128 isinfd32 isinfd64"
    " isinff isinfl islower isnan isnand128 isnand32 isnand64 isnanf isnanl isprint ispunct isspace"
    " isupper iswalnum iswalpha iswblank iswcntrl iswdigit iswgraph iswlower iswprint iswpunct"
    " iswspace iswupper iswxdigit isxdigit j0 j0f j0l j1 j1f j1l jn jnf jnl labs ldexp ldexpf"
    " ldexpl lgamma lgamma_r lgammaf lgammaf_r lgammal lgammal_r llabs llrint llrintf llrintl"
    " llround llroundf llroundl log log10 log10f log10l log1p log1pf log1pl log2 log2f log2l logb"
    " logbf logbl logf logl lrint lrintf lrintl lround lroundf lroundl malloc memchr memcmp memcpy"
    " memmove mempcpy memset modf modff modfl nan nand128 nand32 nand64 nanf nanf128 nanf16 nanf32"
    " nanf32x nanf64 nanf64x nanl nearbyint nearbyintf nearbyintf128 nearbyintf16 nearbyintf32"
    " nearbyintf32x nearbyintf64 nearbyintf64x nearbyintl nextafter nextafterf nextafterl"
    " nexttoward nexttowardf nexttowardl posix_memalign pow pow10 pow10f pow10l powf powl printf"
    " printf_unlocked putc putc_unlocked putchar putchar_unlocked puts puts_unlocked realloc"
    " remainder remainderf remainderl remquo remquof remquol rindex rint rintf rintf128 rintf16"
    " rintf32 rintf32x rintf64 rintf64x rintl round roundeven roundevenf roundevenf128 roundevenf16"
    " roundevenf32 roundevenf32x roundevenf64 roundevenf64x roundevenl roundf roundf128 roundf16"
    " roundf32 roundf32x roundf64 roundf64x roundl scalb scalbf scalbl scalbln scalblnf scalblnl"
    " scalbn scalbnf scalbnl scanf signbit signbitd128 signbitd32 signbitd64 signbitf signbitl"
    " significand significandf significandl sin sincos sincosf sincosl sinf sinh sinhf sinhl sinl"
    " snprintf sprintf sqrt sqrtf sqrtf128 sqrtf16 sqrtf32 sqrtf32x sqrtf64 sqrtf64x sqrtl sscanf"
    " stpcpy stpncpy strcasecmp strcat strchr strcmp strcpy strcspn strdup strfmon strftime strlen"
    " strncasecmp strncat strncmp strncpy strndup strnlen strpbrk strrchr strspn strstr tan tanf"
    " tanh tanhf tanhl tanl tgamma tgammaf tgammal toascii tolower toupper towlower towupper trunc"
    " truncf truncf128 truncf16 truncf32 truncf32x truncf64 truncf64x truncl vfprintf vfscanf"
    " vprintf vscanf vsnprintf vsprintf vsscanf y0 y0f y0l y1 y1f y1l yn ynf ynl __clear_cache"
    " __cyg_profile_func_enter __cyg_profile_func_exit __fprintf_chk __memcpy_chk __memmove_chk"
    " __mempcpy_chk __memset_chk __printf_chk __snprintf_chk __sprintf_chk __stpcpy_chk"
    " __stpncpy_chk __strcat_chk __strcpy_chk __strncat_chk __strncpy_chk __vfprintf_chk"
    " __vprintf_chk __vsnprintf_chk __vsprintf_chk _exit ";

/// Names of gcc's that no list holds whole: its builtins and atomic operations, what it writes
/// between double underscores, and the macros it may predefine, which are reserved names in
/// capitals.
bool isCompilersOwn(std::string_view name) {
  // Plain ASCII ranges, which no locale can change.
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  // Two leading underscores, or one with a capital behind it. The length test keeps name[1] within
  // the name when that is a lone "_".
  const bool reserved =
      name.starts_with("__") || (name.size() > 1 && name[0] == '_' && upper(name[1]));
  // Means that no lower-case letter occurs; digits and underscores may.
  const bool capitals = std::none_of(name.begin(), name.end(), lower);
  // Some cases: "__foo__" is caught by its underscores on both sides, and "__SSE2" by having no
  // lower-case letter, while "__foo" and "_Foo" match nothing here and are left alone. The length
  // test asks for something between the two pairs of underscores; "____" fails it but is still
  // caught by the last test.
  return name.starts_with("__builtin_") || name.starts_with("__atomic_") ||
         name.starts_with("__sync_") ||
         (name.size() > 4 && name.starts_with("__") && name.ends_with("__")) ||
         (reserved && capitals);
}

/// The C name for a bank. A name that the compiler would take for something else, as in
/// "default.tnb", gets a '_' behind it. Other reserved names, such as "_8_bit", stay.
std::string tableName(std::string_view base) {
  // The base may carry a directory, which has no place in a C name, so only the last part of the
  // path is used.
  std::string name = dos::cIdentifier(dos::pathBase(base));
  const auto holds = [&](std::string_view words) {
    // The blanks around the name make this a search for whole words: "int" is found, "in" is not.
    // It works only while each word in the lists has a blank on both sides, the first and last
    // included, so a new line of a list must begin with a blank and the list must end with one.
    return words.find(' ' + name + ' ') != std::string_view::npos;
  };
  // An empty name is caught too and becomes "_". A bank called "int" gets the table "int_".
  if (name.empty() || holds(keywords) || holds(builtinFunctions) || isCompilersOwn(name)) {
    name += '_';
  }
  return name;
}

// Prints running sums of the sizes, so each address is an offset from the start of the waveforms.
// With a zero in entry 0 and two waveforms of 0x100 and 0x80 bytes, the lines are 0x0, 0x100 and
// 0x180.
void writeAddressTable(std::string_view base, const HeaderPart& part, dos::Output& table) {
  const std::string name = tableName(base);
  // The constant is the number of waveforms, one less than the number of entries in the array.
  table.print("#define SWVS_%s %d\n\nunsigned long %s[] = {\n", name, part.waveforms, name);
  std::uint32_t address = 0;
  // Runs one step past the count of waveforms, from entry 0 through the last one. The final line
  // is thus the end of the last waveform, and the size of any waveform is the difference between
  // two neighbours.
  for (std::size_t i = 0; i <= part.waveforms; ++i) {
    // Entries count units, so they are scaled to bytes before they are added.
    address += tnb::sizeEntry(i).get(part.sizeTable()) * tnb::sizeUnit;
    table.print("\t0x%lx,\n", address);
  }
  table.print("}; /* swv table from \"%s.tnb\" */\n", dos::cCommentText(base));
}

// Errors in opening or creating files come up before the bank is read, and errors in reading or
// writing before any output is committed. Keep that order, or a failure could leave behind parts
// that do not belong together.
void divide(const Job& job, const Options& options, dos::Output& err) {
  const std::string& bankName = job.inputs.front();
  dos::InputFile bank(bankName, dos::Mode::binary);
  if (!bank) fail("Can't open file : %s(.tnb)\n", job.argument);

  // Made from the file that was found, not from the argument, and with its directory, so the
  // outputs land beside the bank.
  const std::string base(dos::withoutExtension(bankName));
  // The progress line is printed in pieces: the names here, the counts in readHeaderPart, and the
  // line's end only after the commit.
  err.print("Processing: %s -> ", bankName);
  if (options.headerPart) err.print("%s.tnh, ", base);
  err.print("%s.tnd", base);
  if (options.addressTable) err.print(", %s.h", base);

  const auto create = [&](const char* extension, dos::Mode mode) {
    // Each output is checked against all inputs of the job before it is created.
    spareInputs(base + extension, job.inputs);
    return createOutput(base + extension, mode, "Can't open output file:%s\n");
  };
  // The parts go in place together, once all of them are written.
  std::optional<dos::StagedFile> tnh;
  // Stays empty unless its option asks for the file; the code below tests this rather than the
  // options.
  std::optional<dos::StagedFile> table;
  if (options.headerPart) tnh = create(".tnh", dos::Mode::binary);
  dos::StagedFile tnd = create(".tnd", dos::Mode::binary);
  if (options.addressTable) table = create(".h", dos::Mode::text);

  const HeaderPart part = readHeaderPart(bank, bankName, err);
  // The two vectors run in parallel: each output needs its name at the same index, so always push
  // to both. The pointers refer to the local staged files, which must neither move nor be replaced
  // before the commit.
  std::vector<dos::StagedFile*> outputs;
  std::vector<std::string> names;
  if (tnh) {
    tnh->file().write(part.bytes);
    // Closed before the commit, because an error in buffered data may not show until then.
    if (!tnh->file().close()) fail(writeError);
    outputs.push_back(&*tnh);
    names.push_back(base + ".tnh");
  }
  if (table) {
    writeAddressTable(base, part, table->file());
    if (!table->file().close()) {
      // Unlike the fixed text used for the other two files, this message names the file and gives
      // the reason.
      throw Failure(dos::failureLine(base + ".h", table->error()));
    }
    outputs.push_back(&*table);
    names.push_back(base + ".h");
  }
  // Goes on from where readHeaderPart stopped. The count it returns is not used, so a read error
  // has to be asked for separately, and a write error is left to the close.
  copyRest(bank, tnd.file());
  if (bank.error()) fail(readError);
  if (!tnd.file().close()) fail(writeError);
  outputs.push_back(&tnd);
  names.push_back(base + ".tnd");
  // The first point at which an output takes its final name; by now each of them has been written
  // and closed without error.
  commitOutputs(outputs, names);
  err.write("\n");
}

}  // namespace

// Gives out the list in the form that tableName searches, with the words set between blanks. The
// view is of a constant, so it stays valid for the whole run.
std::string_view cKeywords() { return keywords; }

std::string_view cBuiltinFunctions() { return builtinFunctions; }

int run(dos::Arguments arguments, dos::Console console) {
  const std::optional<Options> options = takeOptions(arguments);
  if (!options) {
    console.err.write(usage);
    // Showing the usage counts as success, whether the options were wrong or no bank was named.
    return 0;
  }
  return reportFailure(console.err, -1, [&] {
    // takeOptions has already removed the options, so what is left in the arguments are the banks.
    forEachJob(arguments, findInput, [&](const Job& job) { divide(job, *options, console.err); });
    return 0;
  });
}

}  // namespace sound::tnbdivide
