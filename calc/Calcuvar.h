#pragma once
// libCalcuvar: the statics of one support frame.
//
// BemessungskonzeptKolvanti is the library's only export. It reads the input
// fields of Gesamt and overwrites every member's Ergebnis in place: the beams
// first (support moments, shear, moment and deflection lines, reactions,
// extremes), then the posts, which carry the beams' end reactions. Each
// Ergebnis.Lager is resized to the member's Lager and the four curves are
// rebuilt. The seven load-case fields of t_Ergebnis and the Lastfall of each
// support row are never touched.
//
// Failures are thrown as exceptions derived from EKolvanti (std::exception)
// whose what() is the message shown to the user:
//   "statisches System noch nicht hinterlegt" (a code other than 0-5, 7, 8;
//       nothing has been written),
//   "Mehr als ein Aufager ist für den Stiel nicht implementiert" (a post with
//       more than two supports),
//   "Es ist nur die Berechnung mit bis zu zwei Stielen, wo 1-3 Traeger
//       dazwischen hängen, implementiert" (more than two posts; all beams are
//       complete when it is raised),
//   a range-check error naming the work store and the index (more than 19
//       intermediate supports, 100 key points or 500 evaluation points, or a
//       load of a continuous beam outside every field),
//   an integer-overflow error (a grid count beyond 32 bits),
//   a zero-divisor error naming the member and the value (a field of zero
//       length, a zero moment of resistance or area under a non-zero moment or
//       normal force, a zero E_Modul*Traegheitsmoment_Y under load).
// After a failure the record holds whatever was written up to that point.
//
// NOT REENTRANT: the work storage (evaluation points, loads, matrix ...) is
// module-level and fixed in size. Call the export from one thread, one call
// at a time.

#include "common/TypeDefXH.h"

#if defined(CALCUVAR_BUILD)
#define CALCUVAR_EXPORT __attribute__((visibility("default")))
#else
#define CALCUVAR_EXPORT
#endif

extern "C" CALCUVAR_EXPORT void BemessungskonzeptKolvanti(t_Gesamtbefestigung& Gesamt);
