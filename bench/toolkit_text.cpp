// The text model: laying out and measuring a 2,000-character chat-like text of Hangul and
// Latin words with colour and link markup, wrapped at a label's width, next to the least any
// layout must do, a plain loop over the text's code points.

#include <utf8.h>

#include <cstdint>
#include <string>

#include "BenchSupport.h"
#include "toolkit/TextModel.h"

namespace {

constexpr std::size_t kCodePoints = 2000;
constexpr float kWidth = 400.0f;

std::size_t codePoints(const std::string& s) {
    return static_cast<std::size_t>(utf8::unchecked::distance(s.begin(), s.end()));
}

// Korean and Latin words, numbers, colour runs, links and transparent placeholders, until
// the text holds kCodePoints code points (markup included).
const std::string& sampleText() {
    static const std::string text = [] {
        const char* pieces[] = {
            "[ffcc00]공격력[-]이 ", "25% ",
            "증가했습니다. ",       "Level up! ",
            "[url=item:1001]",      "[00ff00]전설의 검[-][/url] ",
            "을 획득했습니다. ",    "Party ",
            "파티원을 모집합니다 ", "[00000000]③③③[-] ",
            "damage 12345 ",        "방어구를 착용하세요\n",
        };
        std::string out;
        for (std::size_t i = 0; codePoints(out) < kCodePoints; ++i) {
            std::string next = out + pieces[i % std::size(pieces)];
            if (codePoints(next) > kCodePoints) {
                // Pad with Latin letters to the exact count.
                while (codePoints(out) < kCodePoints) out.push_back('a');
                break;
            }
            out = std::move(next);
        }
        return out;
    }();
    return text;
}

void BM_TextLayoutAndMeasure(benchmark::State& state) {
    const std::string& text = sampleText();
    toolkit::TextStyle style;
    style.fontSize = 20;
    toolkit::TextLayout layout;
    for (auto _ : state) {
        toolkit::TextModel::layout(text, style, kWidth, 0, layout);
        benchmark::DoNotOptimize(layout.size);
    }
    state.counters["lines"] = static_cast<double>(layout.lines.size());
    state.counters["code points"] = static_cast<double>(codePoints(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TextLayoutAndMeasure)->Unit(benchmark::kMicrosecond);

// The same text wrapped into text with line feeds, as the chat layout asks for it.
void BM_TextWrapToText(benchmark::State& state) {
    const std::string& text = sampleText();
    toolkit::TextStyle style;
    style.fontSize = 20;
    for (auto _ : state) {
        std::string wrapped = toolkit::TextModel::wrap(text, style, kWidth);
        benchmark::DoNotOptimize(wrapped.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TextWrapToText)->Unit(benchmark::kMicrosecond);

// The reference: every code point decoded and summed, nothing else.
void BM_CodePointLoop(benchmark::State& state) {
    const std::string& text = sampleText();
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (auto it = text.begin(); it != text.end();) sum += utf8::unchecked::next(it);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CodePointLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        bench::printRatioHeading();
        reporter.ratio("layout and measure / plain code-point loop", "BM_TextLayoutAndMeasure",
                       "BM_CodePointLoop");
        reporter.ratio("wrap to text / plain code-point loop", "BM_TextWrapToText",
                       "BM_CodePointLoop");
    });
}
