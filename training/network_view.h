// The display operations the logic calls; the window implements them.
#pragma once

class NetworkView {
public:
    virtual ~NetworkView() = default;
    // Refreshes all thirteen value labels: the nine weights, x1, x2, y and s.
    virtual void ShowNetwork() = 0;
    // Refreshes the nine weight labels only.
    virtual void ShowWeights() = 0;
    // Appends one point to the error chart; its X is the number of points before it.
    virtual void AppendError(double e) = 0;
    // Removes every point of the error chart.
    virtual void ClearErrors() = 0;
};
