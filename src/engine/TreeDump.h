#pragma once

#include <string>

#include "engine/Asset.h"

namespace engine {

class Object;
class World;

// The live state of an object and its descendants in template form: name, own active flag,
// layer, tag, local transform, each component as describeComponent gives it (in attach
// order), and the children in order. Objects and behaviours whose destruction has taken
// effect or been requested are left out.
TemplateNode snapshot(const Object& object);

// A text dump of an object and its descendants, one line per item, two spaces of indent per
// level, for tests and for looking at a running world:
//
//   Hero active=1/1 layer=9 tag=Player
//     local position=[0,1,0] rotation=[0,90,0] scale=[1,1,1]
//     world position=[5,1,0] rotation=[0,90,0] scale=[1,1,1]
//     [Camera] fieldOfView=60 nearClipPlane=0.3
//     [Marker data] colour=red
//     [BoxCollider] enabled=false size=[1,1,1]
//     [game::Mover]
//     Child active=0/0 layer=0 tag=
//       ...
//
// "active=" gives the own flag and the flag in the hierarchy; "data" marks a component kept
// as TemplateData (its type has no kind); a behaviour of no kind shows its class name and
// no fields; a disabled component of a kind starts with enabled=false; rotations are Euler degrees;
// numbers of the transforms are rounded to four decimals. A value that is empty or holds a space,
// "=", a quote or a control character is written as a JSON string.
std::string dumpTree(const Object& object);
// Every root of the world, in order.
std::string dumpWorld(const World& world);

}  // namespace engine
