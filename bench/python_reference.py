# The same job as velk-plot on five level files: read, rank, median ranks
# or hazard positions, least-squares fit in the reduced variate, Gumbel
# paper with markers, lines and a legend, saved as a 1280x832 PNG.
import sys, csv, io
import numpy as np
from scipy import stats
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt

def read(path):
    text = open(path, "rb").read().decode("cp932")
    rows = list(csv.reader(io.StringIO(text)))
    head, body = rows[0], rows[1:]
    v = np.array([float(r[0]) for r in body]); n = np.array([int(r[1]) for r in body]); m = [r[2] for r in body]
    return v, n, m

fig, ax = plt.subplots(figsize=(12.8, 8.32), dpi=100)
for i, path in enumerate(sys.argv[2:]):
    v, n, m = read(path)
    cens = np.array(['o' in x for x in m])
    order = np.argsort(v, kind="stable"); v, n, cens = v[order], n[order], cens[order]
    if cens.any():
        total = n.sum(); k = np.cumsum(n); atrisk = total - k + n
        h = np.cumsum(np.where(cens, 0.0, n / atrisk)); F = 1 - np.exp(-h)
        x, F = v[~cens], F[~cens]
    else:
        N = len(v); j = np.arange(1, N + 1); F = stats.beta.ppf(0.5, j, N - j + 1); x = v
    y = -np.log(-np.log(F))
    b, a = np.polyfit(y, x, 1)
    ax.plot(x, y, "o", ms=2)
    yy = np.linspace(y.min(), y.max(), 2); ax.plot(a + b * yy, yy)
    ax.text(0.8, 0.9 - 0.1 * i, f"L{i+1} a={1/b:.3e} u={a:.4e}", transform=ax.transAxes)
ax.set_xlim(0, 5000); ax.set_xlabel("t[hr]"); ax.set_ylabel("F(t)"); ax.grid(True)
fig.savefig(sys.argv[1])
