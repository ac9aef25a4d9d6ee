// One visitor from several lambdas, for std::visit: a variant dispatched with
// it names every alternative, so one added later does not compile until it is
// handled.
#pragma once

namespace forkwise {

template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace forkwise
