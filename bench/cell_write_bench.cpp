// SPDX-License-Identifier: MIT
// A cell write through the real window's layer (the solver's hot path: two alternating digits,
// each running the cell's Change handler and so the entry check) against setting the text of the
// QLineEdit that shows the cell.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QtGlobal>

#include "qt/program_window.h"

namespace {

void BM_LayerCellWrite(benchmark::State& state) {
  quorvel::ProgramWindow window;
  quorvel::QtWindowSystem& ws = window.ws;
  int digit = 3;
  for (auto _ : state) {
    ws.WriteCellDigit(5, 4, digit);
    digit ^= 3 ^ 4;  // 3, 4, 3, ...
    benchmark::DoNotOptimize(ws.ReadCellText(5, 4).data());
  }
  state.counters["changes"] = static_cast<double>(ws.cellGeneration());
}
BENCHMARK(BM_LayerCellWrite);

void BM_QLineEditSetText(benchmark::State& state) {
  QLineEdit edit;
  const QString texts[2] = {QStringLiteral("3"), QStringLiteral("4")};
  int which = 0;
  for (auto _ : state) {
    edit.setText(texts[which]);
    which ^= 1;
    benchmark::DoNotOptimize(edit.text().size());
  }
}
BENCHMARK(BM_QLineEditSetText);

}  // namespace

int main(int argc, char** argv) {
  // Widgets need a platform; none of them is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
