#pragma once

namespace hoplark {

/// A plain object, outside any scene, of which the program has one. `T` is the derived class.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace hoplark
