#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference values for the figures tests, worked out apart from the program.

Small n: exact rational arithmetic (fractions). Large n: mpmath at 40 digits.
  p           the sum of the probabilities of every outcome no more likely
              than k (relative tolerance 1e-7)
  bf10        B(k+1, n-k+1) / (p0^k (1-p0)^(n-k))
  bf10_above  integral from p0 to 1 of t^k (1-t)^(n-k), over (1-p0), over the
              same denominator; small n by expanding the integrand
  bias p      upper tail of chi-square, mpmath's regularised gamma

  python3 figures.py table        the formula table
  python3 figures.py fixture DIR  writes DIR/favourite_call.dat and prints
                                  the figures of its Letters letter row
"""
import random
import sys
from fractions import Fraction as F
from math import comb

import mpmath

mpmath.mp.dps = 40
EXACT_UP_TO = 400


def p_two_tailed(k, n, p0):
    if n <= EXACT_UP_TO:
        pmf = [comb(n, i) * p0**i * (1 - p0) ** (n - i) for i in range(n + 1)]
        bound = pmf[k] * F(10**7 + 1, 10**7)
        return min(F(1), sum(x for x in pmf if x <= bound))
    p = mpmath.mpf(p0.numerator) / p0.denominator
    lg = lambda i: (mpmath.loggamma(n + 1) - mpmath.loggamma(i + 1) - mpmath.loggamma(n - i + 1)
                    + i * mpmath.log(p) + (n - i) * mpmath.log(1 - p))
    bound = lg(k) + mpmath.log(1 + mpmath.mpf(10) ** -7)
    total = mpmath.mpf(0)
    for i in range(n + 1):
        v = lg(i)
        if v <= bound:
            total += mpmath.exp(v)
    return min(mpmath.mpf(1), total)


def bayes(k, n, p0):
    if n <= EXACT_UP_TO:
        beta = F(1, (n + 1) * comb(n, k))  # k! (n-k)! / (n+1)!
        base = p0**k * (1 - p0) ** (n - k)
        q = 1 - p0  # integral from 0 to q of (1-u)^k u^(n-k) du, u = 1 - t
        upper = sum(F((-1) ** j * comb(k, j)) * q ** (n - k + j + 1) / (n - k + j + 1)
                    for j in range(k + 1))
        return beta / base, upper / (1 - p0) / base
    p = mpmath.mpf(p0.numerator) / p0.denominator
    logbase = k * mpmath.log(p) + (n - k) * mpmath.log(1 - p)
    logbeta = mpmath.log(mpmath.beta(k + 1, n - k + 1))
    # The integrand over the chance likelihood, by quadrature on pieces
    # around its peak (at k/n, or at p0 when k/n is below it).
    f = lambda t: mpmath.exp(k * mpmath.log(t / p) + (n - k) * mpmath.log((1 - t) / (1 - p)))
    peak = max(p, mpmath.mpf(k) / n)
    sd = mpmath.sqrt(peak * (1 - peak) / n)
    points = sorted({p, mpmath.mpf(1)} | {peak + j * sd for j in range(-12, 13) if p < peak + j * sd < 1})
    upper = mpmath.quad(f, points)
    return mpmath.exp(logbeta - logbase), upper / (1 - p)


def chi2_p(x, df):
    x = mpmath.mpf(x.numerator) / x.denominator if isinstance(x, F) else mpmath.mpf(x)
    return mpmath.gammainc(mpmath.mpf(df) / 2, x / 2, mpmath.inf, regularized=True)


def g(x):
    return mpmath.nstr(mpmath.mpf(x.numerator) / x.denominator if isinstance(x, F) else x, 15)


TABLE = [(0, 1, 5), (1, 1, 5), (0, 10, 5), (10, 10, 5), (7, 20, 5), (1, 20, 5), (5, 10, 2),
         (52, 200, 5), (0, 20, 26), (3, 12, 8), (0, 3000, 5), (20500, 100000, 5),
         (19600, 100000, 5), (0, 100000, 5)]


def table():
    for k, n, r in TABLE:
        p0 = F(1, r)
        bf, above = bayes(k, n, p0)
        print(f'{k} {n} {r}  p={g(p_two_tailed(k, n, p0))}  bf10={g(bf)}  bf10_above={g(above)}')
    for x, df in [(3.25, 4), (0.0, 4), (12.5, 4), (30.0, 7)]:
        print(f'chi2 {x} df {df}  p={g(chi2_p(x, df))}')


LETTERS = 'ABCDE'
COLOURS = ['Black', 'Brown', 'Blue', 'Magenta', 'Green', 'Red', 'Yellow', 'Grey']
HEADER = ('UserName  ,Day       ,Date      ,Time      ,Mode      ,Range' + ' ' * 32 +
          ',Colour    ,Cover     ,Mousebars ,Timing    ,Item #    ,ESP Colour,ESP Image ,ESP Time  '
          ',Usr Colour,Usr Image ,Usr Time  ,10\'s      , 1\'s      ,Letter    ,Symbol    '
          ',Colour    ,Time Diff ')


def fixture(folder):
    # A favourite call (A, half the time) meets targets that came up A more
    # often than chance: the seed was picked so that the hits are above chance
    # yet no higher than that coincidence gives.
    rng = random.Random(14)
    lines = [HEADER]
    sets = []
    for s in range(40):
        items = []
        for i in range(5):
            t = rng.choices(LETTERS, weights=[32, 17, 17, 17, 17])[0]
            u = 'A' if rng.random() < 0.5 else rng.choice(LETTERS[1:])
            tc, uc = rng.randrange(8), rng.randrange(8)
            items.append((t, u, tc, uc))
        sets.append(items)
        start = f'ESP_USER,Tuesday,3/12/96,{1 + s // 60}:{s % 60:02d}:07 PM,LETTERS,[A-E],Yes,No,Yes,None,'
        for i, (t, u, tc, uc) in enumerate(items):
            marks = f' , ,{"+" if t == u else " "}, ,{"+" if tc == uc else " "},'
            lines.append(start + f' {i + 1},{COLOURS[tc]},{t},,{COLOURS[uc]},{u},,' + marks)
    with open(f'{folder}/favourite_call.dat', 'w', newline='') as f:
        f.write('\r\n'.join(lines) + '\r\n')

    # The Letters letter row, counted from the lists above.
    n = sum(len(x) for x in sets)
    hits = sum(t == u for x in sets for t, u, _, _ in x)
    prev = sum(x[i][1] == x[i - 1][0] for x in sets for i in range(1, len(x)))
    nxt = sum(x[i][1] == x[i + 1][0] for x in sets for i in range(len(x) - 1))
    pairs = sum(len(x) - 1 for x in sets)
    calls = {c: sum(u == c for x in sets for _, u, _, _ in x) for c in LETTERS}
    targets = {c: sum(t == c for x in sets for t, _, _, _ in x) for c in LETTERS}
    p0 = F(1, 5)
    even = F(n, 5)
    chi2 = sum((calls[c] - even) ** 2 / even for c in LETTERS)
    bf, above = bayes(hits, n, p0)
    z = (hits - n / mpmath.mpf(5)) / mpmath.sqrt(n * mpmath.mpf(4) / 25)
    print(f'sets 40 items {n} hits {hits} expected {g(n * p0)} z {g(z)}')
    print(f'p {g(p_two_tailed(hits, n, p0))} bf10 {g(bf)} bf10_above {g(above)}')
    print(f'hits_previous {prev} p_previous {g(p_two_tailed(prev, pairs, p0))} '
          f'hits_next {nxt} p_next {g(p_two_tailed(nxt, pairs, p0))} pairs {pairs}')
    print(f'calls {calls} targets {targets}')
    print(f'bias_chi2 {g(chi2)} bias_p {g(chi2_p(chi2, 4))} '
          f'expected_given_bias {g(F(sum(calls[c] * targets[c] for c in LETTERS), n))}')


if __name__ == '__main__':
    if sys.argv[1:2] == ['table']:
        table()
    else:
        fixture(sys.argv[2])
