// A value swapped in for a scope: constructing it saves the variable and writes the new value,
// destroying it writes the saved value back. Declared as locals, several restore their variables
// in the reverse order of their construction.
#pragma once

template <class T>
class StSwapValue {
 public:
  StSwapValue(T& var, T value) : mVar(var), mData(var) { mVar = value; }
  ~StSwapValue() { mVar = mData; }
  StSwapValue(const StSwapValue&) = delete;
  StSwapValue& operator=(const StSwapValue&) = delete;

 private:
  T& mVar;
  T mData;
};
