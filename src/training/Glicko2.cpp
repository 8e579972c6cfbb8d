#include "training/Glicko2.h"

#include <cmath>
#include <numbers>

namespace {

// Between the Glicko scale and Glicko-2's own.
constexpr double Scale = 173.7178;
constexpr double Centre = 1500;
// The volatility iteration stops when its bracket is this narrow.
constexpr double Epsilon = 0.000001;

double G(double phi) {
    return 1 / std::sqrt(1 + 3 * phi * phi / (std::numbers::pi * std::numbers::pi));
}

double Expected(double mu, double muJ, double phiJ) {
    return 1 / (1 + std::exp(-G(phiJ) * (mu - muJ)));
}

// Step 5 of the paper: the new volatility by the Illinois variant of regula falsi.
double NewVolatility(double sigma, double phi, double v, double delta, double tau) {
    const double a = std::log(sigma * sigma);
    auto f = [&](double x) {
        const double ex = std::exp(x);
        const double d = phi * phi + v + ex;
        return ex * (delta * delta - phi * phi - v - ex) / (2 * d * d) - (x - a) / (tau * tau);
    };
    double A = a;
    double B;
    if (delta * delta > phi * phi + v) {
        B = std::log(delta * delta - phi * phi - v);
    } else {
        int k = 1;
        while (f(a - k * tau) < 0) ++k;
        B = a - k * tau;
    }
    double fA = f(A), fB = f(B);
    while (std::abs(B - A) > Epsilon) {
        const double C = A + (A - B) * fA / (fB - fA);
        const double fC = f(C);
        if (fC * fB <= 0) {
            A = B;
            fA = fB;
        } else {
            fA /= 2;
        }
        B = C;
        fB = fC;
    }
    return std::exp(A / 2);
}

}  // namespace

Glicko2::Rating Glicko2::Update(const Rating& player, std::span<const Game> games, double tau) {
    const double mu = (player.rating - Centre) / Scale;
    const double phi = player.deviation / Scale;
    const double sigma = player.volatility;
    if (games.empty()) {
        const double widened = std::sqrt(phi * phi + sigma * sigma);
        return {player.rating, widened * Scale, sigma};
    }
    double vInverse = 0, sum = 0;
    for (const Game& game : games) {
        const double muJ = (game.opponentRating - Centre) / Scale;
        const double phiJ = game.opponentDeviation / Scale;
        const double e = Expected(mu, muJ, phiJ);
        const double g = G(phiJ);
        vInverse += g * g * e * (1 - e);
        sum += g * (game.score - e);
    }
    const double v = 1 / vInverse;
    const double delta = v * sum;
    const double newSigma = NewVolatility(sigma, phi, v, delta, tau);
    const double phiStar = std::sqrt(phi * phi + newSigma * newSigma);
    const double newPhi = 1 / std::sqrt(1 / (phiStar * phiStar) + 1 / v);
    const double newMu = mu + newPhi * newPhi * sum;
    return {newMu * Scale + Centre, newPhi * Scale, newSigma};
}
