#pragma once

// QImage is a peer wherever the benchmarks are built with the GUI, whose build gives its headers.
#if __has_include(<QtGui/QImage>)
#include <QtGui/QImage>
#define IMAGE_BENCH_HAS_QT 1
#else
#define IMAGE_BENCH_HAS_QT 0
#endif
