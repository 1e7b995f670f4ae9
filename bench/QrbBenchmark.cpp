// QrbBenchmark.cpp — our locator-to-point and QRB against Hamlib's locator2longlat() and
// qrb(), over the same fixed set of one million random locator pairs, and the ratio of the
// two throughputs (ours / Hamlib's; above 1 means ours is faster).
//
// Two views of the same work:
//   Locators/...  each pair from its two locator texts: both conversions and the distance;
//   Points/...    the distance alone, from points converted beforehand.
//
// Hamlib formats a debug message on every locator2longlat() and qrb() call, whatever its debug
// level, and that is most of its time. So a third contestant, Plain, runs the same formulas as
// a plain loop (sub-square centre, spherical law of cosines, 111.2 km a degree): the physical
// limit of the work Hamlib does. The ratios are printed as measured and against Plain; the fair
// comparison of the formulas is ours against Plain.
//
//   build-dir/bench/orvik_bench_qrb [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "contestgen/Random.h"
#include "geo/Locator.h"

namespace {

constexpr std::size_t kPairs = 1'000'000;
constexpr std::uint64_t kSeed = 144432;

using LocatorText = std::array<char, 7>;  // 6 characters and the terminating zero

struct Pairs {
    std::vector<LocatorText> A, B;
    std::vector<geo::LocatorPoint> OursA, OursB;             // radians
    std::vector<std::array<double, 2>> HamlibA, HamlibB;     // degrees: longitude, latitude
};

LocatorText random_locator(contestgen::Random& rng) {
    LocatorText t{};
    t[0] = rng.letter('A', 'R');
    t[1] = rng.letter('A', 'R');
    t[2] = rng.letter('0', '9');
    t[3] = rng.letter('0', '9');
    t[4] = rng.letter('A', 'X');
    t[5] = rng.letter('A', 'X');
    return t;
}

const Pairs& pairs() {
    static const Pairs p = [] {
        Pairs p;
        contestgen::Random rng(kSeed);
        for (std::size_t i = 0; i < kPairs; ++i) {
            p.A.push_back(random_locator(rng));
            p.B.push_back(random_locator(rng));
        }
        for (std::size_t i = 0; i < kPairs; ++i) {
            p.OursA.push_back(geo::LocatorToPoint(std::string_view(p.A[i].data(), 6)));
            p.OursB.push_back(geo::LocatorToPoint(std::string_view(p.B[i].data(), 6)));
            std::array<double, 2> a{}, b{};
            locator2longlat(&a[0], &a[1], p.A[i].data());
            locator2longlat(&b[0], &b[1], p.B[i].data());
            p.HamlibA.push_back(a);
            p.HamlibB.push_back(b);
        }
        return p;
    }();
    return p;
}

void Locators_Orvik(benchmark::State& state) {
    const Pairs& p = pairs();
    for (auto _ : state) {
        long long sum = 0;
        for (std::size_t i = 0; i < kPairs; ++i)
            sum += geo::QrbKm(geo::LocatorToPoint(std::string_view(p.A[i].data(), 6)),
                              geo::LocatorToPoint(std::string_view(p.B[i].data(), 6)));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}

void Locators_Hamlib(benchmark::State& state) {
    const Pairs& p = pairs();
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < kPairs; ++i) {
            double lon1, lat1, lon2, lat2, km, az;
            locator2longlat(&lon1, &lat1, p.A[i].data());
            locator2longlat(&lon2, &lat2, p.B[i].data());
            qrb(lon1, lat1, lon2, lat2, &km, &az);
            sum += km;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}

// The locator's sub-square centre in degrees (longitude, latitude), as Hamlib computes it.
inline void plain_locator(const char* l, double& lon, double& lat) {
    lon = -180.0 + (l[0] - 'A') * 20.0 + (l[2] - '0') * 2.0 + ((l[4] - 'A') + 0.5) * (2.0 / 24.0);
    lat = -90.0 + (l[1] - 'A') * 10.0 + (l[3] - '0') * 1.0 + ((l[5] - 'A') + 0.5) * (1.0 / 24.0);
}

// The great-circle distance in km by the spherical law of cosines, as Hamlib's qrb() computes it.
inline double plain_qrb(double lon1, double lat1, double lon2, double lat2) {
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double la1 = lat1 * kRad, la2 = lat2 * kRad, dl = (lon2 - lon1) * kRad;
    double c = std::sin(la1) * std::sin(la2) + std::cos(la1) * std::cos(la2) * std::cos(dl);
    c = c > 1 ? 1 : (c < -1 ? -1 : c);
    return std::acos(c) / kRad * 111.2;
}

void Locators_Plain(benchmark::State& state) {
    const Pairs& p = pairs();
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < kPairs; ++i) {
            double lon1, lat1, lon2, lat2;
            plain_locator(p.A[i].data(), lon1, lat1);
            plain_locator(p.B[i].data(), lon2, lat2);
            sum += plain_qrb(lon1, lat1, lon2, lat2);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}

void Points_Plain(benchmark::State& state) {
    const Pairs& p = pairs();
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < kPairs; ++i)
            sum += plain_qrb(p.HamlibA[i][0], p.HamlibA[i][1], p.HamlibB[i][0], p.HamlibB[i][1]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}

void Points_Orvik(benchmark::State& state) {
    const Pairs& p = pairs();
    for (auto _ : state) {
        long long sum = 0;
        for (std::size_t i = 0; i < kPairs; ++i) sum += geo::QrbKm(p.OursA[i], p.OursB[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}

void Points_Hamlib(benchmark::State& state) {
    const Pairs& p = pairs();
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < kPairs; ++i) {
            double km, az;
            qrb(p.HamlibA[i][0], p.HamlibA[i][1], p.HamlibB[i][0], p.HamlibB[i][1], &km, &az);
            sum += km;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}

BENCHMARK(Locators_Orvik)->Unit(benchmark::kMillisecond);
BENCHMARK(Locators_Hamlib)->Unit(benchmark::kMillisecond);
BENCHMARK(Locators_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(Points_Orvik)->Unit(benchmark::kMillisecond);
BENCHMARK(Points_Hamlib)->Unit(benchmark::kMillisecond);
BENCHMARK(Points_Plain)->Unit(benchmark::kMillisecond);

// Shows the usual table and keeps, per benchmark, the pairs done and the wall time taken.
class ThroughputReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            Totals& t = m_totals[r.run_name.function_name];
            t.pairs += static_cast<double>(r.iterations) * kPairs;
            t.seconds += r.real_accumulated_time;
        }
    }
    // Pairs per second of one benchmark, 0 when it did not run.
    double throughput(const std::string& name) const {
        auto it = m_totals.find(name);
        return it == m_totals.end() || it->second.seconds <= 0 ? 0 : it->second.pairs / it->second.seconds;
    }

private:
    struct Totals {
        double pairs = 0, seconds = 0;
    };
    std::map<std::string, Totals> m_totals;
};

void print_ratio(const ThroughputReporter& r, const char* view) {
    const double ours = r.throughput(std::string(view) + "_Orvik");
    const double theirs = r.throughput(std::string(view) + "_Hamlib");
    const double plain = r.throughput(std::string(view) + "_Plain");
    if (ours <= 0 || theirs <= 0) return;
    std::printf("%-9s ours %.3g pairs/s, Hamlib %.3g pairs/s: ratio ours/Hamlib = %.2f (as measured)\n", view, ours,
                theirs, ours / theirs);
    if (plain <= 0) return;
    std::printf("%-9s plain loop of Hamlib's formulas %.3g pairs/s: ratio ours/plain = %.2f (fair), Hamlib/plain = %.2f"
                " (its per-call debug formatting set apart)\n",
                view, plain, ours / plain, theirs / plain);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    rig_set_debug(RIG_DEBUG_NONE);  // Hamlib traces every call otherwise, which is not its work
    pairs();                        // build the fixed set before timing
    ThroughputReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nThroughput over %zu fixed locator pairs (seed %llu):\n", kPairs,
                static_cast<unsigned long long>(kSeed));
    print_ratio(reporter, "Locators");
    print_ratio(reporter, "Points");
    return 0;
}
