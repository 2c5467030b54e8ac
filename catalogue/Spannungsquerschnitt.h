#pragma once
// The tensile stress area of a metric thread, the area on which the stress of
// a threaded rod is checked (ISO 898-1).

// A_s in mm² for the thread size M (mm): the value the catalogue holds for
// the thread when the data module is open and holds one, else the value of
// ISO 898-1 for the coarse thread; 0 for a size the table lacks (a stress on
// it is infinite and fails its check).
double GewindeSpannungsquerschnitt(int GewindeM);

// The ISO 898-1 value alone (coarse thread, M4 to M30), 0 for another size.
double GewindeSpannungsquerschnittIso(int GewindeM);
