// The Map page of the Qt window painting the largest map the game makes to an
// offscreen picture of the page's size, its picture worked out anew each time
// (another view chosen), against painting as many filled diamonds as the map
// has tiles, placed beforehand, with no work of the viewer's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <vector>

#include "largest_map.h"
#include "ui/map_page.h"

namespace mirevane {
namespace {

// The page at the window's normal size and at a large one.
void PageSizes(benchmark::internal::Benchmark* bench) { bench->Args({377, 309})->Args({1200, 900}); }

void BM_MapPage(benchmark::State& state) {
  const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  MapPage page;
  page.resize(size);
  page.Show(std::make_shared<const MapEntries>(bench::LargestMap()));
  QImage picture(size, QImage::Format_RGB32);
  int view = 0;
  for (auto _ : state) {
    view = 1 - view;
    page.ViewSelector()->setCurrentIndex(view);  // the picture worked out anew
    page.render(&picture);
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_MapPage)->Apply(PageSizes)->Unit(benchmark::kMillisecond);

void BM_FilledDiamonds(benchmark::State& state) {
  const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const MapEntries entries = bench::LargestMap();
  const WorldMap& map = entries.map;
  const double scale = std::min(size.width() / (map.width + 1.0), 2.0 * size.height() / (map.height + 1.0));
  std::vector<QPolygonF> diamonds;
  diamonds.reserve(map.tiles.size());
  for (std::size_t i = 0; i < map.tiles.size(); ++i) {
    const double x = (map.ColumnOf(i) + 1) * scale;
    const double y = (map.RowOf(i) + 1) * scale / 2;
    diamonds.push_back(QPolygonF({QPointF(x - scale, y), QPointF(x, y - scale / 2), QPointF(x + scale, y),
                                  QPointF(x, y + scale / 2)}));
  }
  QImage picture(size, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < diamonds.size(); ++i) {
      painter.setBrush(QColor::fromRgb(static_cast<QRgb>(0xff000000u | (i * 2654435761u))));
      painter.drawPolygon(diamonds[i]);
    }
    painter.end();
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_FilledDiamonds)->Apply(PageSizes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mirevane

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
