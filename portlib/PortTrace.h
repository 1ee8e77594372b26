#pragma once
// Trace points of the port library. The delivered library writes nothing; the
// calls mark the places a diagnostic build would report.
template <class... Args>
inline void PortTrace(const wchar_t* /*format*/, const Args&... /*args*/) {}
