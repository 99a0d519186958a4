#pragma once
/// A staff: a projectile weapon of its own kind, so staves can be told from guns.
#include "combat/MyProjectileWeapon.h"

namespace ff {

class MyStaffWeapon : public MyProjectileWeapon {};

}  // namespace ff
