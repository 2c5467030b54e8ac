#pragma once
// The anchor pool configured for a route: the anchor arrangement and its
// geometry from the root fixing's connection records, and the loads of the
// four anchor points from the route's governing result.

struct t_Gesamtbefestigung;
class TAnkerPool;
class TBasicBefestigung;

// Sets the pool's arrangement, spacing, rail height or thread, through-hole
// and clamping thickness from the fixing F, then the moment, normal force
// and shear of every anchor point from E (N·m and N). A curve that E does
// not hold counts as zero. Raises the configuration messages for a fixing
// whose connection the anchor checks do not support.
void AnkerPoolKonfigurieren(TAnkerPool& Pool, TBasicBefestigung& F, const t_Gesamtbefestigung& E);
