#pragma once
// Forward declarations, so that headers can name engine types without including them.

namespace tp {

class Object;
class GameObject;
class Transform;
class Component;
class World;
class Engine;
class Scenes;
class Scheduler;
class Sequence;
class Random;
template <class T> class Ref;

}  // namespace tp
