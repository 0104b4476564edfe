// Finds inputs whose exact side length or feed-point height lies within one 64-bit ulp of a
// display boundary (…x5 in the hundredths, where one decimal rounds up or down), and writes the
// near_boundary.txt table of them with the texts that x87 arithmetic gives: the MPFR reference.
// On stderr it counts, over all inputs found, how many texts other ways of computing get wrong.
//
//   near_boundary_generator FREQUENCIES > tests/geometry/near_boundary.txt
//   near_boundary_generator FREQUENCIES all > inputs.txt   (every input found, to try a build on)
//
// Inputs are what the fields can hold: any double between their limits (typed text reaches
// every one), so the frequencies are random doubles from 1 to 60 (fixed seed). For each, every
// boundary within the height field's reach gets the nearest height, kept when the exact result
// comes close enough; for the side length only the double nearest to 299.792 / (6·boundary) can.

#include "geometry/calculation_paths.h"
#include "geometry/dimensions.h"
#include "mpfr_reference.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr mpfr_prec_t kExact = 256; // far beyond any ulp that matters here
constexpr mpfr_prec_t kBinary128 = 113;
constexpr double kMinFrequency = 1.0, kMaxFrequency = 60.0;
constexpr double kMinHeight = 0.1, kMaxHeight = 10.0;

// An MPFR number of a given precision that frees itself.
class Number
{
public:
    explicit Number(mpfr_prec_t precision) { mpfr_init2(m_value, precision); }
    ~Number() { mpfr_clear(m_value); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    operator mpfr_ptr() { return m_value; }

private:
    mpfr_t m_value;
};

// Whether the exact value lies within one ulp of a 64-bit significand from the boundary.
bool withinOneUlp(mpfr_ptr exact, mpfr_ptr boundary)
{
    Number distance(kExact);
    mpfr_sub(distance, exact, boundary, MPFR_RNDN);
    mpfr_abs(distance, distance, MPFR_RNDN);
    Number ulp(kExact);
    mpfr_set_ui_2exp(ulp, 1, mpfr_get_exp(boundary) - 64, MPFR_RNDN);
    return mpfr_cmp(distance, ulp) <= 0;
}

void boundary(long index, mpfr_ptr target) // (2·index + 1) / 20
{
    mpfr_set_si(target, 2 * index + 1, MPFR_RNDN);
    mpfr_div_ui(target, target, 20, MPFR_RNDN);
}

struct Texts {
    std::string side, height;
    bool operator==(const Texts&) const = default;
};

// Texts of each way of computing for one input.
struct Row {
    double frequency = 0, height = 0;
    Texts x87, binary128, binary128Cut, doubleOnly, native, emulated;
};

Texts texts(double frequency, double height, MpfrReference& arithmetic, bool cutTo64)
{
    arithmetic.setFrequency(frequency);
    const mpfr_prec_t precision = mpfr_get_prec(arithmetic.side());
    Number side(precision), feedPoint(precision);
    mpfr_set(side, arithmetic.side(), MPFR_RNDN);
    mpfr_add_d(feedPoint, arithmetic.rise(), height, MPFR_RNDN);
    if (cutTo64) {
        // long double's 113 bits read as 64 by a cast that truncates.
        mpfr_prec_round(side, 64, MPFR_RNDZ);
        mpfr_prec_round(feedPoint, 64, MPFR_RNDZ);
    }
    return {MpfrReference::dimensionText(side, '.'), MpfrReference::dimensionText(feedPoint, '.')};
}

Texts doubleTexts(double frequency, double height, MpfrReference& reference)
{
    const double side = 299.792 / frequency / 6.0;
    const double quarter = side * side * 0.25;
    const double wingAltitude = std::sqrt(side * side - quarter);
    const double feedPoint = std::sqrt(wingAltitude * wingAltitude - quarter) + height;
    return {reference.dimensionText(ExtendedFloat::fromLongDouble(side), '.'),
            reference.dimensionText(ExtendedFloat::fromLongDouble(feedPoint), '.')};
}

Texts libraryTexts(const Dimensions& dimensions)
{
    return {FormatDimension(dimensions.sideLength, '.'),
            FormatDimension(dimensions.feedPointHeight, '.')};
}

Row rowFor(double frequency, double height, MpfrReference& reference, MpfrReference& binary128)
{
    Row row{frequency, height, {}, {}, {}, {}, {}, {}};
    reference.setFrequency(frequency);
    row.x87 = {reference.sideText('.'), reference.feedPointText(height, '.')};
    row.binary128 = texts(frequency, height, binary128, false);
    row.binary128Cut = texts(frequency, height, binary128, true);
    row.doubleOnly = doubleTexts(frequency, height, reference);
    row.native = libraryTexts(*ComputeDimensions(frequency, height));
    row.emulated = libraryTexts(CalculateEmulated(frequency, height));
    return row;
}

// Inputs near a boundary of the feed-point height for one frequency.
void heightCandidates(double frequency, MpfrReference& exact,
                      std::vector<std::pair<double, double>>& inputs)
{
    Number target(kExact), height(kExact), b(kExact);
    exact.setFrequency(frequency);
    mpfr_srcptr rise = exact.rise();
    const double lowest = mpfr_get_d(rise, MPFR_RNDD) + kMinHeight;
    const double highest = mpfr_get_d(rise, MPFR_RNDU) + kMaxHeight;
    for (long index = std::lround(std::floor(lowest * 10 - 0.5));
         index <= std::lround(std::ceil(highest * 10)); ++index) {
        boundary(index, b);
        mpfr_sub(target, b, rise, MPFR_RNDN);
        const double h = mpfr_get_d(target, MPFR_RNDN);
        if (!(h >= kMinHeight && h <= kMaxHeight))
            continue;
        mpfr_add_d(height, rise, h, MPFR_RNDN);
        if (withinOneUlp(height, b))
            inputs.emplace_back(frequency, h);
    }
}

// Inputs near a boundary of the side length: the doubles around 299.792 / (6·boundary).
void sideCandidates(MpfrReference& exact, std::vector<std::pair<double, double>>& inputs)
{
    Number b(kExact), frequency(kExact), side(kExact);
    for (long index = 0; index < 500; ++index) {
        boundary(index, b);
        mpfr_set_str(frequency, "299.792", 10, MPFR_RNDN);
        mpfr_div(frequency, frequency, b, MPFR_RNDN);
        mpfr_div_ui(frequency, frequency, 6, MPFR_RNDN);
        const double nearest = mpfr_get_d(frequency, MPFR_RNDN);
        for (double f : {std::nextafter(nearest, 0.0), nearest, std::nextafter(nearest, 100.0)}) {
            if (f < kMinFrequency || f > kMaxFrequency)
                continue;
            exact.setFrequency(f);
            mpfr_set(side, exact.side(), MPFR_RNDN);
            if (withinOneUlp(side, b))
                inputs.emplace_back(f, 3.0);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "all")) {
        std::fprintf(stderr, "usage: %s FREQUENCIES [all] > near_boundary.txt\n", argv[0]);
        return 2;
    }
    const long frequencies = std::atol(argv[1]);
    const bool writeAll = argc == 3;

    std::vector<std::pair<double, double>> inputs;
    MpfrReference exact(kExact);
    sideCandidates(exact, inputs);
    const std::size_t sideInputs = inputs.size();
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> frequency(kMinFrequency, kMaxFrequency);
    for (long i = 0; i < frequencies; ++i)
        heightCandidates(frequency(random), exact, inputs);

    MpfrReference reference, binary128(kBinary128);
    long differs[5] = {};
    const char* names[5] = {"binary128", "binary128 cut to 64 bits", "double only",
                            "native library", "emulated library"};
    const char* tags[3] = {"binary128", "cut", "double"};
    // Every side input, and of the height inputs the first of each combination of ways that
    // go wrong, none included.
    constexpr long kKeepEach = 600;
    std::map<std::string, long> kept;
    std::printf("# frequency height side-text height-text ways-that-differ\n");
    std::printf(
        "# near_boundary_generator %ld: of %zu inputs (%zu near a side boundary) every\n"
        "# side input and the first %ld of each combination of ways that differ from x87.\n",
        frequencies, inputs.size(), sideInputs, kKeepEach);
    for (std::size_t n = 0; n < inputs.size(); ++n) {
        const auto& [f, h] = inputs[n];
        const Row row = rowFor(f, h, reference, binary128);
        const Texts* others[5] = {&row.binary128, &row.binary128Cut, &row.doubleOnly, &row.native,
                                  &row.emulated};
        std::string ways;
        for (int i = 0; i < 5; ++i) {
            differs[i] += (others[i]->side != row.x87.side) + (others[i]->height != row.x87.height);
            if (i < 3 && !(*others[i] == row.x87))
                ways += std::string(ways.empty() ? "" : ",") + tags[i];
        }
        if (writeAll || n < sideInputs || kept[ways]++ < kKeepEach)
            std::printf("%.17g %.17g %s %s %s\n", f, h, row.x87.side.c_str(),
                        row.x87.height.c_str(), ways.empty() ? "-" : ways.c_str());
    }
    std::fprintf(stderr, "%zu inputs (%zu near a side boundary), texts that differ from x87:\n",
                 inputs.size(), sideInputs);
    for (int i = 0; i < 5; ++i)
        std::fprintf(stderr, "  %-26s %ld\n", names[i], differs[i]);
    return 0;
}
