// The number-text parsers, which read saved values and remote values: any text is a number
// or a refusal, in the invariant and in a comma culture.
#include <cmath>

#include "FuzzSupport.h"
#include "engine/text/NumberText.h"
#include "engine/text/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  std::string_view text = fuzz::Text(data, size);
  static const engine::NumberFormat comma{",", ".", "-"};
  int32_t i;
  int64_t l;
  float f;
  double d;
  bool b;
  (void)engine::text::TryParseInt(text, i);
  (void)engine::text::TryParseLong(text, l);
  (void)engine::text::TryParseBool(text, b);
  for (const engine::NumberFormat* format : {&engine::NumberFormat::Invariant(), &comma}) {
    if (engine::text::TryParseDouble(text, d, *format) && std::isfinite(d)) (void)engine::text::ToText(d, *format);
    if (engine::text::TryParseFloat(text, f, *format) && std::isfinite(f)) (void)engine::text::ToText(f, *format);
  }
  (void)engine::Utf8::Decode(text, true);
  return 0;
}
