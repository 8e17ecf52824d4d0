// Apart from the binding: the scanner library itself needs to know where its profile goes,
// and nothing else of the binding.
#include "platform/Paths.h"
#include "scanner/binding/ScannerBinding.h"

namespace scanner {

QString ProfilePath() { return paths::DriveCFolder() + QLatin1Char('/') + QLatin1String(kProfileName); }

}  // namespace scanner
