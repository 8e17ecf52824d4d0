// Reports of the serial remote control, as read from the port.
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

#include "remote/RemoteProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const int state : remote::ButtonStates(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size))))
    (void)remote::PressedButton(state);
  return 0;
}
